# All third-party libraries come from Debian packages (see scripts/deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Ogg Vorbis decoding, for the tests that check the encoded music.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(ZLIB REQUIRED)

# Helper: a static library made of every source below a folder but those
# EXCLUDE names. ROOTS lists the source folders its code may include from (see
# ho_include_roots).
function(ho_glob_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;ROOTS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${ARG_EXCLUDE})
  endif()
  if(NOT srcs)
    # A folder that has no code yet still yields a linkable target.
    set(srcs ${HO_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  ho_include_roots(${name} ${ARG_ROOTS})
endfunction()

# Layering: a target sees only the folders it may use. Each listed folder
# (relative to the repository root, such as "engine/core") is linked into an
# include root of the target's own in the build tree, so
# #include "engine/core/Object.h" keeps its path while a header of a folder
# not listed is not found. The root is private: every target states its own.
function(ho_include_roots target)
  set(stage ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${stage})
  foreach(folder ${ARGN})
    get_filename_component(parent ${stage}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${HO_ROOT}/${folder} ${stage}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${stage})
endfunction()

# Our own shared modules (platform/modules/Modules.h): code whose system
# libraries should load on first use, not with the executable. A module is
# built into the tree's "modules" folder, where the loader looks; only its
# HO_MODULE_ENTRY functions are visible, and what it leaves undefined of our
# own (the log) comes from the executable that opens it, which exports the
# platform's functions for that.
set(HO_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--export-dynamic-symbol=_ZN8platform*")
function(ho_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;ROOTS" ${ARGN})
  add_library(ho_module_${name} MODULE ${ARG_SOURCES})
  ho_include_roots(ho_module_${name} ${ARG_ROOTS})
  set_target_properties(ho_module_${name} PROPERTIES
    OUTPUT_NAME ho_${name} PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY ${HO_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
