#include "resources/RegisterResources.h"

void fluvora::RegisterMainResources() {}
