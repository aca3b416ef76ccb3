#include "host/Common/StringLoader.h"
