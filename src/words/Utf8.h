#include "platform/text/Utf8.h"
