#pragma once
// Tags services that hand out resources (pools, audio, boost timers). No operations of its own.

#include "framework/services/i_service.h"

class IProvider : public IService {};
