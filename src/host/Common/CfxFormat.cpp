#include "host/Common/CfxFormat.h"
