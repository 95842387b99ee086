/*
 * Produces identifier strings from a generator that each source seeds once and owns.
 */
#include "framework/services/guid_source.h"

GuidSource GuidSource::FromRandomDevice() { return GuidSource(platform::Random::EntropySeed()); }

std::string GuidSource::operator()() { return random.Identifier(); }
