#pragma once

#include "preview/ContactSheet.h"
#include "preview/Options.h"

namespace palisk::preview {

/// Sets one subject up, runs it and takes the pictures that the options ask for. Throws when there is no such subject.
std::vector<Tile> TakeTiles(const std::string& path, const Options& options);

/// Whether the path names a model, a template, a scene or a picture.
bool IsSubject(const std::string& path);

}  // namespace palisk::preview
