// Symbol visibility: the library is built with hidden visibility; only what is marked here is exported.
#pragma once

#if defined(_WIN32)
#define ZIZ_EXPORT __declspec(dllexport)
#else
#define ZIZ_EXPORT __attribute__((visibility("default")))
#endif
