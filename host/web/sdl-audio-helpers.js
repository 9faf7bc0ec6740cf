// SDL's audio, built here from its own source, calls two of the toolchain's JavaScript helpers
// that its own SDL port would have pulled in. A function of ours that depends on them pulls
// them in; the web host calls it once (see WebHost.cpp).
mergeInto(LibraryManager.library, {
  vexilla_include_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  vexilla_include_audio_helpers: function () {},
});
