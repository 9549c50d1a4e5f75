// Writes the run's summary JSON (--report), whole or not at all.
#pragma once

#include <string>

class Runtime;

bool writeRunReport(const std::string& path, Runtime& runtime, long long frames);
