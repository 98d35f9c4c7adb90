// The window events' codes are defined in one table that every layer from
// model/ up includes; a layer that kept its own copy of a code would go on
// posting the old number once the table changed.
#include "EventCodes.h"
#include "ScratchTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Describe(const std::vector<layering::CodeDefinition>& definitions)
{
    std::vector<std::string> names;
    for (const layering::CodeDefinition& d : definitions)
        names.push_back(d.file + ":" + std::to_string(d.line) + " " + d.name);
    return names;
}

TEST(EventCodes, TheTableIsTheOnlyDefinition)
{
    EXPECT_EQ(Describe(layering::FindSecondEventCodes(VQ_SOURCE_ROOT, "model/WindowEvents.h")),
              std::vector<std::string>{});
}

using EventCodesTree = layering::ScratchTree;

TEST_F(EventCodesTree, ACopyOfACodeIsFoundWhereverItIsAndUsesOfTheTableAreNot)
{
    Write("model/WindowEvents.h", "enum WindowEvent : int\n{\n    kEventNameChanged = 3,\n"
                                  "    kEventProgramDataChanged = 7,  // p1 program\n};\n");
    Write("model/Receiver.h",
          "class R\n{\n    static constexpr int kProgramDataChanged = 7;\n"
          "    static constexpr int kProgramNameChanged = 3;\n    static constexpr int kMaxPending = 256;\n};\n");
    Write("app/Shell.inl", "enum { kEventNameChanged = 3 };\n");
    Write("tests/app/shell_test.cpp", "constexpr LONG_PTR kNameChanged=3;\n");
    // Other constants that share a name's end or a code are not copies.
    Write("app/Menu.h", "constexpr int kCommandNameChanged = 40;\nconstexpr int kEventKnob = 7;\n");
    Write("editor/Window.cpp", "switch (event) {\ncase kEventProgramDataChanged:\n    if (e == kEventNameChanged) {}\n"
                               "    int event = kEventNameChanged;\n}\n");
    Write("editor/Names.cpp", "constexpr int kProgramDataChangedCount = 2;\n");

    EXPECT_EQ(Describe(layering::FindSecondEventCodes(root_.string(), "model/WindowEvents.h")),
              (std::vector<std::string>{
                  "model/Receiver.h:3 kProgramDataChanged",
                  "model/Receiver.h:4 kProgramNameChanged",
                  "app/Shell.inl:1 kEventNameChanged",
                  "tests/app/shell_test.cpp:1 kNameChanged",
              }));
}

}  // namespace
