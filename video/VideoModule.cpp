// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoModule.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <string_view>

namespace {

// Folders relative to the folder of the file this code is part of, separated by ':': where the
// build puts the module, and where the package installs it from the programs and from the
// Python module.
constexpr std::string_view kModuleFolders = TAVON_VIDEO_MODULE_FOLDERS;
constexpr std::string_view kModuleName = TAVON_VIDEO_MODULE_NAME;

struct Loaded
{
    MakeVideoEncoder entry = nullptr;
    std::string error;
};

// The folder of the executable or shared object this function is in, its links resolved. The
// loader names the program itself as it was started (a bare name found on the PATH, or a
// path relative to the folder it started in), so that the system's own link to the running
// program is asked instead.
std::string OwnFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0)
        return {};
    // The program's own headers lie in the program: an object with the same base is it.
    Dl_info program{};
    const bool isTheProgram =
        dladdr(reinterpret_cast<void*>(getauxval(AT_PHDR)), &program) != 0 &&
        program.dli_fbase == info.dli_fbase;
    if (!isTheProgram && info.dli_fname == nullptr)
        return {};
    char* resolved = realpath(isTheProgram ? "/proc/self/exe" : info.dli_fname, nullptr);
    if (resolved == nullptr)
        return {};
    const std::string file = resolved;
    std::free(resolved);
    return file.substr(0, file.rfind('/'));
}

Loaded Load()
{
    Loaded loaded;
    const std::string own = OwnFolder();
    if (own.empty()) {
        loaded.error = "the program's own folder is not known";
        return loaded;
    }
    std::string_view folders = kModuleFolders;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        const std::string path =
            own + '/' + std::string(folders.substr(0, end)) + '/' + std::string(kModuleName);
        folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // The first folder's reason, unless a later one has the module and says more (a
            // library of FFmpeg's missing).
            const char* why = dlerror();
            const std::string reason = why != nullptr ? why : path + ": cannot be loaded";
            if (loaded.error.empty() || reason.find("No such file") == std::string::npos)
                loaded.error = reason;
            continue;
        }
        loaded.entry = reinterpret_cast<MakeVideoEncoder>(dlsym(module, kMakeVideoEncoderName));
        if (loaded.entry == nullptr)
            loaded.error = path + ": not Tavon's video module";
        return loaded;
    }
    return loaded;
}

const Loaded& TheModule()
{
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

MakeVideoEncoder CVideoModule::Entry()
{
    return TheModule().entry;
}

const std::string& CVideoModule::Error()
{
    return TheModule().error;
}
