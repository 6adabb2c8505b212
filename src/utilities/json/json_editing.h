#pragma once

#include <functional>

#include "utilities/json/json_data.h"

// Copying, merging and editing JSON trees.
namespace Extensions {

/// An equal tree that shares no node with `src`.
JsonNode DeepCopyJson(const JsonNode& src);

/// A new object with B merged over A. Whichever is not an object counts as having no members.
JsonNode MergeJsonObjects(const JsonNode& objA, const JsonNode& objB);
/// Merges copies of B's members into A: objects key by key, all else replaced whole. False unless both are objects.
bool MergeJsonObjectChildren(const JsonNode& objA, const JsonNode& objB);

/// Gives `data` the members of `root`: the very nodes, which the two trees then share.
void AddChildren(JsonData& data, JsonData& root);
/// Visits the members that there were at the call.
void Enumerate(JsonData& data, const std::function<void(const std::string& key, const JsonNode& value)>& action);

void TryRemove(const JsonNode& thisData, std::string_view key);
/// Removes the first element or member that is this very node; an equal one does not count.
void TryRemove(const JsonNode& thisData, const JsonNode& childData);

}  // namespace Extensions
