#pragma once

#include "common/AppPaths.h"

#include <QString>

namespace boxcraft {

// The user's catalogue of an installed program. At first start it is copied from the installed
// one. When a newer catalogue is installed, the next start takes it over: the new file is copied
// beside the user's, the rail templates (DIN_RAILS_TEMPLATES, the only catalogue rows a user edits)
// are carried into it, and it replaces the user's, which stays as VEXO2.FDB.bak. A template's rail
// that the new catalogue no longer has is left empty. While another running copy holds the
// catalogue nothing is replaced; the next start tries again. Nothing happens in the portable layout.
// False, with the reason, when the copy or the take-over failed; the user's catalogue is then as it
// was.
bool prepareUserCatalogue(const AppPaths& paths, QString* error);

} // namespace boxcraft
