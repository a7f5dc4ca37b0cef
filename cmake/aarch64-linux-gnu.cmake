# SPDX-License-Identifier: GPL-3.0-or-later
# Cross compilation for 64-bit ARM with Debian's g++-aarch64-linux-gnu: the test command
# builds the parts that need no Qt this way, so that nothing x86-only escapes its guard.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
