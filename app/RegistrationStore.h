#pragma once

#include "configuration/RegistrationDetails.h"

namespace boxcraft {

class UserSettingsStore;

// The customer details kept per user: section "frmRegistrationForm.<edit name>", value "Text".
// Written only by Apply; a missing value reads as an empty text.
void SetRegistrationInfo(UserSettingsStore& store, const RegistrationDetails& details);
RegistrationDetails GetRegistrationInfo(const UserSettingsStore& store);

} // namespace boxcraft
