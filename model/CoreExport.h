#pragma once

#if defined(_WIN32)
#if defined(TAVORA_CORE_BUILD)
#define TAVORA_CORE_EXPORT __declspec(dllexport)
#else
#define TAVORA_CORE_EXPORT __declspec(dllimport)
#endif
#else
#define TAVORA_CORE_EXPORT __attribute__((visibility("default")))
#endif
