#include "module/ResourceTable.h"

#include <memory>

namespace resources {
namespace {

const WORD kLanguageEnglishUs = 0x0409;
const WORD kPrimaryEnglish = 0x09;
const WORD kPrimaryNeutral = 0x00;

typedef std::vector<std::unique_ptr<win::Resource>> ScriptResources;

std::vector<ScriptResources>& Scripts() {
    static std::vector<ScriptResources> scripts;
    return scripts;
}

// Lower is preferred: the program's own language (English, United States), English of
// another country, neutral, anything else.
int LanguageRank(WORD nLanguage) {
    WORD nPrimary = nLanguage & 0x3FF;
    if (nLanguage == kLanguageEnglishUs)
        return 0;
    if (nPrimary == kPrimaryEnglish)
        return 1;
    if (nPrimary == kPrimaryNeutral)
        return 2;
    return 3;
}

bool IsPreferred(const win::Resource* pCandidate, const win::Resource* pBest) {
    return pBest == nullptr ||
           LanguageRank(pCandidate->Language()) < LanguageRank(pBest->Language());
}

void FindBest(const ScriptResources& script, const ResourceKey& type, const ResourceKey& name,
              win::Resource** ppBest) {
    for (const std::unique_ptr<win::Resource>& pResource : script) {
        const ResourceEntry& entry = pResource->Entry();
        if (type.Matches(entry.type) && name.Matches(entry.name) &&
            IsPreferred(pResource.get(), *ppBest))
            *ppBest = pResource.get();
    }
}

} // namespace

bool RegisterScript(const BYTE* pBytes, size_t nSize) {
    std::optional<std::vector<ResourceEntry>> entries = ParseResourceFile(pBytes, nSize);
    if (!entries)
        return false;
    size_t nScript = Scripts().size();
    ScriptResources script;
    for (const ResourceEntry& entry : *entries)
        script.push_back(std::make_unique<win::Resource>(entry, nScript));
    Scripts().push_back(std::move(script));
    return true;
}

HRSRC FindInTable(const ResourceKey& type, const ResourceKey& name) {
    win::Resource* pBest = nullptr;
    for (const ScriptResources& script : Scripts())
        FindBest(script, type, name, &pBest);
    return pBest;
}

HRSRC FindInScript(size_t nScript, const ResourceKey& type, const ResourceKey& name) {
    win::Resource* pBest = nullptr;
    if (nScript < Scripts().size())
        FindBest(Scripts()[nScript], type, name, &pBest);
    return pBest;
}

bool IsTableResource(HRSRC hResource) {
    if (hResource == nullptr)
        return false;
    for (const ScriptResources& script : Scripts())
        for (const std::unique_ptr<win::Resource>& pResource : script)
            if (pResource.get() == hResource)
                return true;
    return false;
}

} // namespace resources
