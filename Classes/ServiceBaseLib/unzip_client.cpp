/*
 * Unpacks a zip with minizip, entry by entry in the archive's order. For each entry unzip() reads
 * and checks the name, posts progress, makes the parent folders and then writes the file or
 * folder. The first failure prints a line and ends the loop, and the archive is closed on the way
 * out. The helpers keep to one entry and report by their bool result, so only unzip() moves the
 * archive's current position.
 */
#include "ServiceBaseLib/unzip_client.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "ServiceBaseLib/check_version_records.h"

namespace {

// The service passed in only switches reporting on; the event goes to the logic service looked up
// by its id. Without either one, unpacking goes on unreported.
void post_progress(CServiceBase* service, int index, int count, const char* name) {
    if (service == nullptr) return;
    ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO info;
    // The record is posted as raw bytes with its full size, so padding and the unused tail of the
    // name are zeroed too.
    std::memset(&info, 0, sizeof info);
    info.index = index;
    info.count = count;
    // The name cut to what the record holds, its zero already there.
    std::memcpy(info.name, name, std::min(std::strlen(name), sizeof info.name - 1));
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        logic->PostEvent(0, EVENT_UNZIP_PROGRESS, static_cast<int32_t>(sizeof info), &info);
    }
}

// Copies the open entry to `path`; false after the failure's line.
bool copy_entry(unzFile zip, const char* name, const std::string& path) {
    // "wb" empties a file that is already there, so an entry replaces an older copy instead of
    // mixing with it.
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::printf("can not open destination file %s\n", path.c_str());
        return false;
    }
    std::vector<char> buffer(unzip_client::kCopyBytes);
    bool ok = true;
    for (;;) {
        // Returns the bytes read, 0 at the entry's end, or a negative error. An entry of 20000
        // bytes comes as 8192, 8192 and 3616, then 0.
        int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            std::printf("can not read zip file %s, error code is %d\n", name, read);
            ok = false;
            break;
        }
        if (read == 0) break;
        std::fwrite(buffer.data(), 1, static_cast<size_t>(read), out);
    }
    std::fclose(out);
    return ok;
}

// Unpacks the current entry; false after the failure's line.
bool unpack_entry(unzFile zip, const char* name, const std::string& path) {
    size_t length = std::strlen(name);
    // A zip marks a folder entry by a trailing "/"; it has no data to copy, so the folder is all
    // there is to make.
    if (length > 0 && name[length - 1] == '/') {
        if (unzip_client::create_dir(path)) return true;
        std::printf("can not create directory %s\n", path.c_str());
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        std::printf("can not open file %s\n", name);
        return false;
    }
    bool ok = copy_entry(zip, name, path);
    // Closed after a failed copy too, since the open entry belongs to the archive handle that
    // unzip() goes on using.
    unzCloseCurrentFile(zip);
    return ok;
}

}  // namespace

bool unzip_client::unzip(const std::string& zip_path, const std::string& target) {
    unzFile zip = unzOpen(zip_path.c_str());
    if (zip == nullptr) {
        std::printf("can not open downloaded zip file %s\n", zip_path.c_str());
        return false;
    }
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        std::printf("can not read file global info of %s\n", zip_path.c_str());
        unzClose(zip);
        return false;
    }
    std::printf("start uncompressing\n");
    bool ok = true;
    const int count = static_cast<int>(global.number_entry);
    // The archive opens at its first entry. A package with no entries skips the loop and counts as
    // success.
    for (int index = 0; ok && index < count; ++index) {
        char name[kMaxNameBytes];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            std::printf("can not read file info\n");
            ok = false;
            break;
        }
        // A name that does not fit is cut by the reader: never unpack what
        // it would land on.
        if (info.size_filename >= sizeof name) {
            std::printf("can not read file info\n");
            ok = false;
            break;
        }
        name[info.size_filename] = '\0';
        if (!is_safe_entry_name(name)) {
            std::printf("can not unpack %s outside the target\n", name);
            ok = false;
            break;
        }
        // Posted before the entry is unpacked and counted from 0, so with 3 entries the events
        // carry 0, 1 and 2, never 3.
        post_progress(service_, index, count, name);
        // Opening a file for writing does not make its folders, and a zip need not list them as
        // entries of their own.
        if (!check_file_name_to_create_dir(target, name)) {
            std::printf("can not create sub directory %s\n", name);
            ok = false;
            break;
        }
        ok = unpack_entry(zip, name, target + name);
        // Step on only while entries remain: moving past the last one returns an end-of-list code,
        // which would turn a complete unpack into a failure.
        if (ok && index + 1 < count && unzGoToNextFile(zip) != UNZ_OK) {
            std::printf("can not read next file\n");
            ok = false;
        }
    }
    unzClose(zip);
    if (ok) std::printf("end uncompressing\n");
    return ok;
}

// For "a/b/c.txt" this makes base + "a", then base + "a/b". Parents must come first because mkdir
// makes one level only; the part after the last "/" is left to the caller.
bool unzip_client::check_file_name_to_create_dir(const std::string& base, const std::string& name) {
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        std::string path = base + name.substr(0, slash);
        if (!create_dir(path)) {
            std::printf("cannot create dir %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool unzip_client::create_dir(const std::string& path) {
    // The process's file-creation mask is its own: it may only take bits away.
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    // errno is tested before stat can change it. EEXIST is also given for a plain file of that
    // name, hence the check that it is a folder.
    return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Compares whole parts between slashes: "a/../b" is refused, while "a..b" passes. For a name
// ending in "/" the last part is empty and matches nothing.
bool unzip_client::is_safe_entry_name(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        size_t end = slash == std::string::npos ? name.size() : slash;
        if (name.compare(start, end - start, "..") == 0) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
