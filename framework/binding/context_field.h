#pragma once
// ContextField: one public field of a record, as Context::LoadObjectIntoContext publishes it.
//
// C++ has no reflection, so a record type that is published field by field lists its fields
// through a function found by argument-dependent lookup:
//
//   std::vector<ContextField> ContextFieldsOf(const ShopItem& item);
//
// returning every public field in declaration order. A field is either one value (a flag, a
// number, a text, a sprite, a colour, or any other record, published as it is) or, for a list
// that is not a text, its elements (published one per index, not field by field). A null value
// is skipped, as a field holding nothing is.

#include <string>
#include <utility>
#include <vector>

#include "framework/binding/data_value.h"

struct ContextField {
  std::string name;
  DataValue value;                  // the field's value unless isEnumerable
  std::vector<DataValue> elements;  // the list's elements when isEnumerable
  bool isEnumerable = false;

  static ContextField Single(std::string name, DataValue value) {
    return ContextField{std::move(name), std::move(value), {}, false};
  }
  static ContextField List(std::string name, std::vector<DataValue> elements) {
    return ContextField{std::move(name), {}, std::move(elements), true};
  }
};

template <class T>
concept HasContextFields = requires(const T& record) {
  { ContextFieldsOf(record) } -> std::convertible_to<std::vector<ContextField>>;
};
