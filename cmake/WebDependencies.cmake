# What the browser build takes instead of the desktop's system libraries: Bullet compiled to
# WebAssembly by tools/web.sh (JETROAD_WEB_DEPS/bullet), the header-only nlohmann-json and stb
# from Debian (linked into JETROAD_WEB_DEPS/include, since the system include folder holds
# glibc's headers, which must not meet emscripten's), HTTP through the browser's fetch and no
# threads.
set(JETROAD_WEB_DEPS "" CACHE PATH "Folder tools/web.sh prepares: bullet/ and include/")
if(NOT EXISTS "${JETROAD_WEB_DEPS}/bullet/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "JETROAD_WEB_DEPS (${JETROAD_WEB_DEPS}) holds no WebAssembly Bullet; "
                      "build through tools/web.sh")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${JETROAD_WEB_DEPS}/include)

set(BULLET_INCLUDE_DIRS ${JETROAD_WEB_DEPS}/bullet/include/bullet)
set(BULLET_LIBRARIES
    ${JETROAD_WEB_DEPS}/bullet/lib/libBulletDynamics.a
    ${JETROAD_WEB_DEPS}/bullet/lib/libBulletCollision.a
    ${JETROAD_WEB_DEPS}/bullet/lib/libLinearMath.a)

set(JETROAD_STB_INCLUDE_DIR ${JETROAD_WEB_DEPS}/include/stb)

# emscripten's libc++ has the coroutine types only under std::experimental; the engine throws
# and catches (JSON errors, script failures), which emscripten leaves off unless asked.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/app/web/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
