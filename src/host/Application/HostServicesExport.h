/*
 * Marks host service classes as visible outside their library, except in static builds.
 */
#pragma once

#if defined(RECENTOR_HOST_SERVICES_STATIC)
#define HOST_SERVICES_EXPORT
#else
#define HOST_SERVICES_EXPORT __attribute__((visibility("default")))
#endif
