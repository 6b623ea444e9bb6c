/*
 * Writes the entries one by one into a new deflated zip, stopping at the first failure.
 */
#include "support/ZipMaker.h"

#include <minizip/zip.h>

bool ZipMaker::write(const std::string& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info = {};
        ok = zipOpenNewFileInZip(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION) == ZIP_OK;
        // An entry without bytes, such as a folder, is just opened and closed.
        if (ok && !entry.second.empty()) {
            ok = zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())) == ZIP_OK;
        }
        if (ok) ok = zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose stands first so that the archive is closed even after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
