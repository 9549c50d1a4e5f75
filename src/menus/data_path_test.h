// DataPathTest: a diagnostic screen whose five buttons each look for the
// package's "Tasks.xml" in one place and show its text or where it was not.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class Text;

class DataPathTest : public Component {
public:
    Ref<Text> CallBack;
    std::string path;

    void TestPathButton_1();
    void TestPathButton_2();
    void TestPathButton_3();
    void TestPathButton_4();
    void TestPathButton_5();
    void Clear();

private:
    void probe(const std::string& where);
};
