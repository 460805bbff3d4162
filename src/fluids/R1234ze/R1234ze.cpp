/*
 * Defines the texts and the component name the class only declares, and keeps the scalar constants
 * in the binary through a table of their addresses.
 */
#include "R1234ze.h"

namespace RefrigerantProperties {

#define ZIZ_STR2(s) #s
// The extra level expands the argument before # quotes it: with __GNUC__ as 13 this gives "13",
// while ZIZ_STR2 alone would give "__GNUC__".
#define ZIZ_STR(s) ZIZ_STR2(s)
#if defined(__clang__)
// Clang defines __GNUC__ too, so it has to be tested before the GCC branch.
#define ZIZ_TOOL "clang " __clang_version__
#elif defined(__GNUC__)
#define ZIZ_TOOL "g++ " ZIZ_STR(__GNUC__) "." ZIZ_STR(__GNUC_MINOR__) "." ZIZ_STR(__GNUC_PATCHLEVEL__)
#else
#define ZIZ_TOOL "unknown"
#endif

char const* const R1234ze::description = "R1234ze";
char const* const R1234ze::Refprop_Version = "Refprop.9.1";
char const* const R1234ze::FluidFile_Version = "Vorn_20210102";
char const* const R1234ze::CompilerTool_Version = ZIZ_TOOL;
char const* const R1234ze::Compiler_Configuration = "release";
char const* const R1234ze::Unit_Version = "SI";
char const* const R1234ze::File_Version = "2.1.12.835";
char const* const R1234ze::PT_Range = "P(kPa): 20-3310; T(K): 263-414";
char const* const R1234ze::Precision_Version = "SinglePrecision";
char const* const R1234ze::REF_COMPOSITION[R1234ze::NC] = {"R1234ze"};

// Taking every constant's address makes the compiler emit it, so hosts can read it by symbol.
#define ZIZ_ADDRESS_OF(type, name, value) static_cast<const void*>(&R1234ze::name),
__attribute__((used)) static const void* const exportedConstants[] = {ZIZ_R1234ZE_CONSTANTS(ZIZ_ADDRESS_OF)};
#undef ZIZ_ADDRESS_OF

}  // namespace RefrigerantProperties
