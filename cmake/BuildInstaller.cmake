# Builds a Windows installer with wixl from the .wxs that CMake filled in:
#   cmake -DWIXL=wixl -DWXS=tessaro.wxs -DARCH=x86|x64 -DAPP_ID=com.example.App
#         -DVERSION=1.2.0 -DOUTPUT=app.msi -P cmake/BuildInstaller.cmake
# The build runs it for its own version; the installer's test runs it for a
# newer one. Both codes are worked out here from the application's id:
#  - the upgrade code is the same for every version of one program (and
#    another program's differs), so that a newer installer finds and replaces
#    an older one;
#  - the product code is new for each version and architecture, as a major
#    upgrade needs, and the same each time one version is built.
foreach(name WIXL WXS ARCH APP_ID VERSION OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "BuildInstaller.cmake: -D${name}= is missing")
  endif()
endforeach()

set(upgrade_code_namespace 7D1C14DD-C889-47B9-A0D8-F4BDFF9672CE)
string(UUID upgrade_code NAMESPACE ${upgrade_code_namespace} NAME "${APP_ID}" TYPE SHA1 UPPER)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "${VERSION} ${ARCH}" TYPE SHA1 UPPER)
execute_process(
  COMMAND ${WIXL} --arch ${ARCH} --output ${OUTPUT}
    --define Version=${VERSION} --define UpgradeCode=${upgrade_code} --define ProductCode=${product_code}
    ${WXS}
  COMMAND_ERROR_IS_FATAL ANY)
