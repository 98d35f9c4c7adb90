// The libraries stand on each other in one direction only: a folder may
// include its own headers and those of the layers below it. Every library
// sees the whole source root as its include path, so the compiler alone
// would let model/ include editor/; this test refuses it.
#include "IncludeLayers.h"
#include "ScratchTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Describe(const std::vector<layering::Violation>& violations)
{
    std::string text;
    for (const layering::Violation& v : violations)
        text += v.file + ":" + std::to_string(v.line) + " includes " + v.included + "\n";
    return text;
}

TEST(IncludeLayers, NoLibraryIncludesALayerAboveItOrAnotherLayersPrivateHeaders)
{
    const std::vector<layering::Violation> violations = layering::FindViolations(VQ_SOURCE_ROOT);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// A small tree of its own shows that the check sees each kind of wrong
// include and lets the right ones pass.
class IncludeLayersTree : public layering::ScratchTree
{
protected:
    std::vector<std::string> Offenders()
    {
        std::vector<std::string> names;
        for (const layering::Violation& v : layering::FindViolations(root_.string()))
            names.push_back(v.file + " -> " + v.included);
        return names;
    }
};

TEST_F(IncludeLayersTree, EachWrongIncludeIsReportedWithItsFile)
{
    Write("model/Bank.cpp", "#include \"model/Bank.h\"\n#include \"editor/LibraryWindow.h\"\n");
    Write("framework/ui/Knob.h", "#  include <model/Program.h>\n#include \"framework/services/Lock.h\"\n");
    Write("framework/services/Lock.cpp", "#include \"app/Shell.h\"\n#include <platform/kernel.h>\n");
    Write("app/Shell.cpp", "#include \"platform/src/display/backend.h\"\n#include \"model/Bank.h\"\n");
    Write("model/sub/Deep.cpp", "#include \"../../editor/Window.h\"\n#include \"../Bank.h\"\n");
    Write("editor/Window.cpp", "#include \"app/Shell.h\"\n#include \"framework/ui/Knob.h\"\n#include "
                               "\"model/Bank.h\"\n#include \"Local.h\"\n");
    Write("platform/src/display/backend.cpp", "#include \"../utf16.h\"\n#include \"display/geometry.h\"\n");
    // Text that only looks like an include is not one.
    Write("model/Text.cpp", "// #include \"editor/Nothing.h\"\nconst char* s = \"#include \\\"app/x.h\\\"\";\n");

    EXPECT_EQ(Offenders(), (std::vector<std::string>{
                               "app/Shell.cpp -> platform/src/display/backend.h",
                               "framework/services/Lock.cpp -> app/Shell.h",
                               "framework/ui/Knob.h -> model/Program.h",
                               "model/Bank.cpp -> editor/LibraryWindow.h",
                               "model/sub/Deep.cpp -> ../../editor/Window.h",
                           }));
}

// A path that climbs out and back in names the folder it lands in, and a
// source is a source whatever its suffix.
TEST_F(IncludeLayersTree, DetoursInAPathAndEverySourceSuffixAreSeenThrough)
{
    const struct
    {
        const char* file;
        const char* line;
        const char* offender;  // nullptr: a right include
    } cases[] = {
        {"model/Detour.cpp", "#include \"model/../editor/Window.h\"", "model/../editor/Window.h"},
        {"model/Angled.cpp", "#include <model/./../app/Shell.h>", "model/./../app/Shell.h"},
        // From the including file's folder, where the compiler looks first.
        {"model/sub/Local.cpp", "#include \"deeper/../../../editor/Window.h\"", "deeper/../../../editor/Window.h"},
        {"model/Inline.inl", "#include \"editor/Window.h\"", "editor/Window.h"},
        {"model/Template.hpp", "#include \"app/Shell.h\"", "app/Shell.h"},
        {"model/Short.cc", "#include \"framework/ui/Knob.h\"", "framework/ui/Knob.h"},
        {"model/Impl.ipp", "#include \"editor/Window.h\"", "editor/Window.h"},
        {"model/Back.cpp", "#include \"editor/../model/Bank.h\"", nullptr},
        {"model/notes.txt", "#include \"editor/Window.h\"", nullptr},  // not a source
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        Write(c.file, std::string(c.line) + "\n");
        if (c.offender != nullptr)
            expected.push_back(std::string(c.file) + " -> " + c.offender);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Offenders(), expected);
}

TEST_F(IncludeLayersTree, ATreeWithoutWrongIncludesPasses)
{
    Write("app/Shell.cpp", "#include \"framework/ui/Knob.h\"\n#include \"model/Bank.h\"\n#include <platform/mdi.h>\n");
    Write("framework/ui/Knob.cpp", "#include \"framework/services/Lock.h\"\n");
    EXPECT_TRUE(Offenders().empty());
}

}  // namespace
