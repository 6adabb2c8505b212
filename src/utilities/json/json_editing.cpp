/*
 * Copies, merges and edits trees whose nodes are shared pointers, so the main concern is which
 * nodes two trees have in common. Copying and merging recurse through objects and put fresh copies
 * into the result, while AddChildren passes on the nodes themselves.
 */
#include "utilities/json/json_editing.h"

#include <algorithm>

namespace Extensions {

JsonNode DeepCopyJson(const JsonNode& src) {
    if (!src) return nullptr;
    // This copies one level: a plain value is finished, but children are still shared until the
    // loops below replace them.
    JsonNode copy = std::make_shared<JsonData>(*src);
    if (src->Type() == JsonType::Object) {
        for (const auto& [key, value] : src->Members()) copy->Set(key, DeepCopyJson(value));
    } else if (src->Type() == JsonType::Array) {
        for (JsonNode& element : copy->Elements()) element = DeepCopyJson(element);
    }
    return copy;
}

JsonNode MergeJsonObjects(const JsonNode& objA, const JsonNode& objB) {
    JsonNode merged = IsJsonType(objA, JsonType::Object) ? DeepCopyJson(objA) : JsonData::NewObject();
    // If B is not an object this changes nothing, and the result is just the copy of A.
    MergeJsonObjectChildren(merged, objB);
    return merged;
}

bool MergeJsonObjectChildren(const JsonNode& objA, const JsonNode& objB) {
    if (!IsJsonType(objA, JsonType::Object) || !IsJsonType(objB, JsonType::Object)) return false;
    Enumerate(*objB, [&](const std::string& key, const JsonNode& value) {
        // The recursive call is both test and merge: it changes nothing and returns false unless
        // both sides are objects. Merging {a: {y: 3}, b: 4} into {a: {x: 1}, b: 2} gives {a: {x:
        // 1, y: 3}, b: 4}.
        if (!MergeJsonObjectChildren(objA->Get(key), value)) objA->Set(key, DeepCopyJson(value));
    });
    return true;
}

void AddChildren(JsonData& data, JsonData& root) {
    Enumerate(root, [&](const std::string& key, const JsonNode& value) { data.Set(key, value); });
}

void Enumerate(JsonData& data, const std::function<void(const std::string&, const JsonNode&)>& action) {
    // Walking a copy lets the action add or remove members of `data` without upsetting the loop.
    const std::vector<JsonData::Member> snapshot = data.Members();
    for (const auto& [key, value] : snapshot) action(key, value);
}

void TryRemove(const JsonNode& thisData, std::string_view key) {
    if (IsJsonType(thisData, JsonType::Object)) thisData->Remove(key);
}

void TryRemove(const JsonNode& thisData, const JsonNode& childData) {
    if (IsJsonType(thisData, JsonType::Array)) {
        std::vector<JsonNode>& elements = thisData->Elements();
        if (const auto found = std::ranges::find(elements, childData); found != elements.end()) elements.erase(found);
    } else if (IsJsonType(thisData, JsonType::Object)) {
        const auto found = std::ranges::find(thisData->Members(), childData, &JsonData::Member::second);
        // The key is a view into the member about to go; Remove has finished with it before it
        // erases that member.
        if (found != thisData->Members().end()) thisData->Remove(found->first);
    }
}

}  // namespace Extensions
