/*
 * Keeps marked symbols visible outside the shared library; static builds need no marking.
 */
#pragma once

#if defined(RECENTOR_HOST_PERSISTENCE_STATIC)
#define PERSISTENCE_EXPORT
#else
#define PERSISTENCE_EXPORT __attribute__((visibility("default")))
#endif
