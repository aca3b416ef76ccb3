/*
 * Gives marked classes default symbol visibility unless the static build macro is defined.
 */
#pragma once

#if defined(RECENTOR_HOST_WIDGETS_STATIC)
#define COMMON_WIDGETS_EXPORT
#else
#define COMMON_WIDGETS_EXPORT __attribute__((visibility("default")))
#endif
