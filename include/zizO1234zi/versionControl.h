// Version texts handed out in one call; ten zero-terminated 200-character fields.
#pragma once

namespace RefrigerantProperties {

struct versionControl {
    char Refprop_Version[200];
    char FluidFile_Version[200];
    char Reserved_1[200];
    char Reserved_2[200];
    char CompilerTool_Version[200];
    char Compiler_Configuration[200];
    char Unit_Version[200];
    char PT_Range[200];
    char File_Version[200];
    char Precision_Version[200];
};

static_assert(sizeof(versionControl) == 2000, "ten 200-character fields");

}  // namespace RefrigerantProperties
