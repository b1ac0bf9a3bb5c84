// The program's resource table: every compiled resource script built into the program,
// registered as the program starts (EmbeddedScript.h), searched in the order registered.
#pragma once

#include "module/ResourceFile.h"
#include "module/ResourceKey.h"

namespace win {

// One resource of a registered script: what HRSRC points to.
class Resource {
public:
    Resource(const resources::ResourceEntry& entry, size_t nScript)
        : m_entry(entry), m_nScript(nScript) {}

    const BYTE* Data() const { return m_entry.pData; }
    DWORD Size() const { return m_entry.nSize; }
    WORD Language() const { return m_entry.nLanguage; }
    const resources::ResourceEntry& Entry() const { return m_entry; }
    // The script it came from, for the resources it refers to by number (a cursor's images).
    size_t Script() const { return m_nScript; }

private:
    resources::ResourceEntry m_entry;
    size_t m_nScript;
};

} // namespace win

namespace resources {

// Adds the entries of a compiled script whose bytes stay in place for the program's life.
// A damaged file adds nothing and gives false.
bool RegisterScript(const BYTE* pBytes, size_t nSize);

// The resource of that type and name in any script, in the language the table prefers:
// English (United States), the program's, else another English, else neutral, else the
// first found. Null when there is none.
HRSRC FindInTable(const ResourceKey& type, const ResourceKey& name);
// The same within one script.
HRSRC FindInScript(size_t nScript, const ResourceKey& type, const ResourceKey& name);
// Whether the handle is one of the table's resources.
bool IsTableResource(HRSRC hResource);

} // namespace resources
