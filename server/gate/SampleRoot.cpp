/*
 * Writes a small gate root that can be served straight away: a zip package with a tips file, and a
 * catalog that names it. ensure() goes from folder to zip to catalog and stops at the first
 * failure; a catalog that already exists ends it before anything is touched. Catalog and zip take
 * the package's file name from the same constant, so they agree.
 */
#include "server/gate/SampleRoot.h"

#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "server/base/JsonText.h"
#include "server/gate/GateCatalog.h"
#include "server/gate/GateKeys.h"

namespace gameserver {

namespace {

const char* const kTips =
    "[\n"
    "{\"str\": \"更新完成:新的资源已经生效。\"},\n"
    "{\"str\": \"每天登录都能领取连续登录奖励。\"},\n"
    "{\"str\": \"提升卡牌品质可以解锁更多技能。\"}\n"
    "]\n";

Json::Value server(unsigned id, const char* name, int port, int recommand, int open) {
    using namespace gatekey;
    Json::Value record(Json::objectValue);
    record[kId] = id;
    record[kName] = name;
    record[kAddress] = "127.0.0.1";
    record[kPort] = port;
    record[kRecommandStatus] = recommand;
    record[kOpenStatus] = open;
    // The sample's application version 1 lies in this range, so a client of that version is
    // offered all three servers.
    record[kReqMin] = 1;
    record[kReqMax] = 99;
    return record;
}

Json::Value sampleCatalog() {
    using namespace gatekey;
    Json::Value root(Json::objectValue);
    // Indexing a missing key adds a null value, which becomes an object on the first keyed write,
    // or an array on the first append.
    Json::Value& app = root[GateCatalog::kAppKey];
    app[kVer] = 1;
    app[kIsDebug] = 0;
    app[kShowVer] = "1.0.0";
    app[kDesc] = "";
    app[kDownloadUrl] = "";
    Json::Value package(Json::objectValue);
    package[kVer] = SampleRoot::kPackageVer;
    package[kIsDebug] = 0;
    package[kShowVer] = "1.0.2";
    package[kDesc] = "新的提示";
    package[GateCatalog::kFileKey] = SampleRoot::kPackageFile;
    root[GateCatalog::kPackagesKey].append(package);
    Json::Value& servers = root[GateCatalog::kServersKey];
    servers.append(server(1, "星火一区", 18500, 1, 1));
    servers.append(server(2, "流光二区", 18501, 0, 0));
    servers.append(server(3, "天启三区", 18500, 0, 1));
    return root;
}

}  // namespace

bool SampleRoot::writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        ok = zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION) == ZIP_OK;
        if (!ok) break;
        // An empty entry, such as a folder, has nothing to write. The entry is closed even after a
        // failed write, which is why `ok` stands last in the next line.
        ok = bytes.empty() || zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
        if (!ok) break;
    }
    // Closing writes the zip's directory and frees the handle, so it must run after a failed entry
    // too; with `ok` on the left it would be skipped. A failure can leave a partial file behind.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool SampleRoot::ensure(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path catalog = fs::path(dir) / GateCatalog::kFileName;
    std::error_code code;
    // An error while looking counts as "not there"; the next call sets `code` afresh.
    if (fs::exists(catalog, code)) return true;
    const fs::path packages = fs::path(dir) / GateCatalog::kPackagesDir;
    fs::create_directories(packages, code);
    // The code is tested, not the returned bool, which is also false when the folders already
    // exist.
    if (code) {
        error = "cannot make " + packages.string() + ": " + code.message();
        return false;
    }
    const fs::path zip = packages / kPackageFile;
    if (!writeZip(zip.string(), {{"Json/", ""}, {"Json/tip.json", kTips}})) {
        error = "cannot write " + zip.string();
        return false;
    }
    // The catalog last: a root that has one is whole.
    std::ofstream out(catalog, std::ios::binary);
    out << JsonText::write(sampleCatalog()) << "\n";
    // Closed before the test because buffered bytes may reach the disk only now, and a failure
    // would show only then.
    out.close();
    if (!out) {
        error = "cannot write " + catalog.string();
        return false;
    }
    return true;
}

}  // namespace gameserver
