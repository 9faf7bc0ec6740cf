#pragma once

// The settings of the bridge to the host application, agreed with the host and kept in this
// one place.
//
// - kHostActivityClass: the fully qualified, slash-separated name of the phone host's activity
//   class that declares the host's static methods and the game's two native methods. A build may
//   set it with the compile definition VEXILLA_HOST_ACTIVITY_CLASS (for the whole build, so that
//   every file sees the same value).
// - kAuthorContactAddress: the address the "Contact the Author" mail is written to.
// - kAppKey: this game's key in the table of the maker's applications.
// - kAppStoreId: this game's id in the store, passed when the player asks to rate it; empty
//   means that rating opens nothing.
// - kEncyclopediaMobileHost: the host name, after the language code, of the online
//   encyclopedia's mobile pages ("https://<lang>." + host + "/wiki/").
namespace host_settings {

#ifdef VEXILLA_HOST_ACTIVITY_CLASS
inline constexpr const char* kHostActivityClass = VEXILLA_HOST_ACTIVITY_CLASS;
#else
inline constexpr const char* kHostActivityClass = "org/vexilla/app/VexillaActivity";
#endif
inline constexpr const char* kAuthorContactAddress = "vexilla@example.org";
inline constexpr const char* kAppKey = "vexilla";
inline constexpr const char* kAppStoreId = "org.vexilla.app";
inline constexpr const char* kEncyclopediaMobileHost = "m.wikipedia.org";

}  // namespace host_settings
