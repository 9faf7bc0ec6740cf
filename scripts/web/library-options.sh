# Sourced by build-libs.sh: how each library of libraries.txt is configured. It is part of the
# cache key (env.sh), so a change here builds the libraries again.
# The CMake options of each library beyond the common ones (Release, static, the install prefix);
# none builds its samples or tests.
options_of() {
  case $1 in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    # The game's fonts are plain TrueType: no compressed or colour glyphs.
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    # No harfbuzz: none of the interface languages needs shaping beyond one glyph a character.
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    # Its own decoders (stb_image for PNG and JPEG, miniz to write PNG): no libpng or zlib.
    libsdl2-image) echo -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF ;;
    *)
      echo "build-libs: no build options for $1" >&2
      return 1
      ;;
  esac
}

