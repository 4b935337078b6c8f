#pragma once

namespace outside {

// ICD-10 code validation and search.
class IcdCodeSearch {
  public:
    virtual ~IcdCodeSearch() = default;
};

}  // namespace outside
