#pragma once
// A resource compiled into the program (a menu, an icon, a dialog template), found at run time
// by its kind and resource number. Resource files define one static object
// per resource; the object registers itself while the program starts.

#include "toolkit/types.h"

#include <functional>

enum class ResourceKind { Menu, Icon, Dialog };

class CompiledResource {
  public:
    CompiledResource(const CompiledResource&) = delete;
    CompiledResource& operator=(const CompiledResource&) = delete;

    const ResourceKind m_kind;
    const UINT m_nID;

  protected:
    CompiledResource(ResourceKind kind, UINT nID);
    ~CompiledResource();

    // The resource registered last under the kind and number, or null.
    static const CompiledResource* Find(ResourceKind kind, UINT nID);
    // Calls the function with every resource registered under the kind.
    static void ForEach(ResourceKind kind, const std::function<void(const CompiledResource&)>& fn);

  private:
    CompiledResource* m_pNext;
};
