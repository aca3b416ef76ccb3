/*
 * Gives exported names default visibility in a shared build and expands to nothing in a static
 * one.
 */
#pragma once

#if defined(RECENTOR_HOST_CORE_STATIC)
#define COMMON_EXPORT
#else
#define COMMON_EXPORT __attribute__((visibility("default")))
#endif
