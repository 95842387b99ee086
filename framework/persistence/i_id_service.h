#pragma once
// The registry key of the device identity service. No operations of its own.

#include "framework/services/i_service.h"

class IIDService : public IService {};
