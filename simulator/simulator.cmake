# Extra build settings of the virtual camera SDK (included by the top-level CMakeLists.txt).
#
# - iconv (QX_CC_SetSDKLogPath decodes GBK paths) is part of glibc: nothing to link.
# - The export list keeps libQuorix.so's dynamic symbols to the SDK functions (QX_*) and the control
#   interface (QXSIM_*): with hidden visibility alone, template code instantiated from the standard
#   library's headers would still be exported as weak symbols.
set(QX_SIM_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/src/exports.map)
target_link_options(Quorix PRIVATE -Wl,--version-script=${QX_SIM_EXPORTS} -Wl,--no-undefined)
set_property(TARGET Quorix APPEND PROPERTY LINK_DEPENDS ${QX_SIM_EXPORTS})

# The libraries that do the virtual SDK's real work: image encoders (TurboJPEG, libpng, libtiff),
# lossless compression (zlib, zstd), video recording (FFmpeg) and GenApi evaluation of GenTL devices
# (Aravis). All come from Debian -dev packages that scripts/setup.sh installs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QX_SIM_DEPS REQUIRED IMPORTED_TARGET
  libturbojpeg libpng libtiff-4 zlib libzstd libavformat libavcodec libavutil libswscale aravis-0.8)
target_link_libraries(Quorix PRIVATE PkgConfig::QX_SIM_DEPS ${CMAKE_DL_LIBS})
