#include "host/Common/StringConversion.h"
