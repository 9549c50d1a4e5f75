/*
 * Builds a different candidate path for each button and hands it to probe(), which tries to read
 * it and writes the outcome into the CallBack text.
 */
#include "menus/data_path_test.h"

#include "platform/core/text_file.h"
#include "platform/data/component_registration.h"
#include "platform/system/app_paths.h"
#include "platform/ui/text.h"

namespace {
const char kFile[] = "Tasks.xml";
std::string streamingAssets() { return AppPaths::dataPath() + "/StreamingAssets"; }
}  // namespace

// Buttons 1 and 2 use the form of an entry inside a package archive, where "!" separates the
// archive from the path within it.
void DataPathTest::TestPathButton_1() { probe("jar:file://" + AppPaths::dataPath() + "!/assets/" + kFile); }
void DataPathTest::TestPathButton_2() { probe("jar:file://" + AppPaths::persistentDataPath() + "!/assets/" + kFile); }
void DataPathTest::TestPathButton_3() { probe(AppPaths::dataPath() + "/StreamingAssets/" + kFile); }
void DataPathTest::TestPathButton_4() { probe(AppPaths::persistentDataPath() + "/StreamingAssets/" + kFile); }
// Gives the same path as button 3: with a data path of "/app" both read
// "/app/StreamingAssets/Tasks.xml".
void DataPathTest::TestPathButton_5() { probe(streamingAssets() + "/" + kFile); }

void DataPathTest::Clear()
{
    if (Text* t = CallBack.get()) t->text.clear();
}

void DataPathTest::probe(const std::string& where)
{
    // Stored before the read, so path holds the last place tried even when the file is absent or
    // there is no text to show it in.
    path = where;
    // Package archives ("jar:") are not on a desktop's disk: read as a plain path they are simply absent.
    const TextFile file = readTextFile(where);
    Text* t = CallBack.get();
    if (!t) return;
    if (file.ok) t->text = file.text + "\nPath Existed.";
    else t->text = "File Not Existed at :" + where;
}

LONGSHOT_COMPONENT(DataPathTest)
{
    r.field("CallBack", &DataPathTest::CallBack);
    r.op("TestPathButton_1", &DataPathTest::TestPathButton_1);
    r.op("TestPathButton_2", &DataPathTest::TestPathButton_2);
    r.op("TestPathButton_3", &DataPathTest::TestPathButton_3);
    r.op("TestPathButton_4", &DataPathTest::TestPathButton_4);
    r.op("TestPathButton_5", &DataPathTest::TestPathButton_5);
    r.op("Clear", &DataPathTest::Clear);
}
