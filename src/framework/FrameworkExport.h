#pragma once

// Types of this library are thrown, caught and dynamic_cast across the
// host/module boundary, so their RTTI must stay visible in every build.
#if defined(ORU_FRAMEWORK_STATIC)
#define ORU_FRAMEWORK_EXPORT
#else
#define ORU_FRAMEWORK_EXPORT __attribute__((visibility("default")))
#endif
