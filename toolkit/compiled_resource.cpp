/*
 * Keeps all compiled resources in one linked list that runs through the objects themselves:
 * construction adds an object, destruction takes it out, and the lookups walk the list.
 */
#include "toolkit/compiled_resource.h"

namespace {

// Constant-initialised, so resources may register from any static constructor.
constinit CompiledResource* g_pFirstResource = nullptr;

} // namespace

CompiledResource::CompiledResource(ResourceKind kind, UINT nID)
    : m_kind(kind), m_nID(nID), m_pNext(g_pFirstResource) {
    // Added at the head, so the newest comes first: of two resources with the same kind and
    // number, Find returns the later one.
    g_pFirstResource = this;
}

CompiledResource::~CompiledResource() {
    // Walking the links rather than the objects lets the head be unlinked like any other.
    for (CompiledResource** link = &g_pFirstResource; *link; link = &(*link)->m_pNext) {
        if (*link == this) {
            *link = m_pNext;
            return;
        }
    }
}

void CompiledResource::ForEach(ResourceKind kind,
                               const std::function<void(const CompiledResource&)>& fn) {
    for (const CompiledResource* resource = g_pFirstResource; resource;
         resource = resource->m_pNext) {
        if (resource->m_kind == kind)
            fn(*resource);
    }
}

const CompiledResource* CompiledResource::Find(ResourceKind kind, UINT nID) {
    for (const CompiledResource* resource = g_pFirstResource; resource;
         resource = resource->m_pNext) {
        if (resource->m_kind == kind && resource->m_nID == nID)
            return resource;
    }
    return nullptr;
}
