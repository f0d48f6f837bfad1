#include "parameters/node_access.h"

#include "jni/field_access.h"

