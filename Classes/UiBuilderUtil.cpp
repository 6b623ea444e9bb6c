/*
 * Reads a layout file into a node tree with a loader library built for that one call. The caller's
 * loader is registered under the class name, then any extra loaders, and only then does the reader
 * run.
 */
#include "UiBuilderUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/layout/LayoutReader.h"

lumen::NodeLoaderLibrary* UiBuilderUtil::registerCCNodeLoaderFor(const std::string& name, lumen::NodeLoader* loader) {
    lumen::NodeLoaderLibrary* library = lumen::NodeLoaderLibrary::createDefault();
    library->registerLoader(name, loader);
    return library;
}

lumen::Node* UiBuilderUtil::openCCBIFileNode(const std::string& file, const std::string& className,
                                             lumen::NodeLoader* loader) {
    // A null array means no extra loaders.
    return openCCBIFileNode(file, className, loader, nullptr);
}

lumen::Node* UiBuilderUtil::openCCBIFileNode(const std::string& file, const std::string& className,
                                             lumen::NodeLoader* loader, lumen::Array* loaders) {
    lumen::NodeLoaderLibrary* library = registerCCNodeLoaderFor(className, loader);
    if (loaders != nullptr) {
        for (lumen::Ref* item : *loaders) {
            // An item that is not a dictionary, or lacks a string key or a usable loader, is
            // skipped without failing the read.
            auto* entry = lumen::as<lumen::Dictionary>(item);
            if (entry == nullptr) continue;
            auto* key = entry->get<lumen::String>("key");
            auto* extra = dynamic_cast<lumen::NodeLoader*>(entry->get("loader"));
            if (key != nullptr && extra != nullptr) library->registerLoader(key->text(), extra);
        }
    }
    // Registration must be finished by here, because the reader finds its loaders through this
    // library.
    return lumen::LayoutReader::create(library)->read(file, className);
}
