# Extra build settings of the virtual camera SDK (included by the top-level CMakeLists.txt).
#
# - iconv (QX_CC_SetSDKLogPath decodes GBK paths) is part of glibc: nothing to link.
# - The export list keeps libQuorix.so's dynamic symbols to the SDK functions (QX_*) and the control
#   interface (QXSIM_*): with hidden visibility alone, template code instantiated from the standard
#   library's headers would still be exported as weak symbols.
set(QX_SIM_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/src/exports.map)
target_link_options(Quorix PRIVATE -Wl,--version-script=${QX_SIM_EXPORTS} -Wl,--no-undefined)
set_property(TARGET Quorix APPEND PROPERTY LINK_DEPENDS ${QX_SIM_EXPORTS})
