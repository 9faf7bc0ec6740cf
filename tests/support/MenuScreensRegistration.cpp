// Every test program starts with the menus' screens handed to the factory of screens, as the
// desktop program does at launch, so that the screens below the menus can open them.
#include "menus/MenuScreens.h"

namespace {

[[maybe_unused]] const bool kMenuScreensRegistered = (MenuScreens::registerBuilders(), true);

}  // namespace
