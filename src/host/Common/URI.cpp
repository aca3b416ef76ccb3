#include "host/Common/URI.h"
