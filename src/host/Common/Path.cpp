#include "host/Common/Path.h"
