#pragma once

#include "cook/Recipe.h"
#include "engine/core/Json.h"

namespace palisk::cook {

struct Document {
    std::string path;  // resource path, without an ending
    Json content;
};

/// What the documents of a source are. Only in an object tree are `model` and `edit` instructions.
enum class Content { ObjectsUnlessClassed, Plain };

/// The documents that a YAML source makes, with parameters, includes, loops, tables and models worked out
/// (docs/assets.md). Every value keeps the file and line it was written at.
std::vector<Document> ExpandSource(Job& job, Content content);

}  // namespace palisk::cook
