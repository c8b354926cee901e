// RecentLabels: how the recent-file entries of the File menu name their
// files, the same way in every run whatever the list holds.
#pragma once

#include <string>
#include <vector>

// One label per path, in order: the file's name, then in parentheses the
// folder it is in, "trips.ndb (data)". Files of the same name show as many
// of their folders' last components as tell them apart,
// "trips.ndb (home/data)" and "trips.ndb (backup/data)". A file at the root
// shows "(/)"; a path without folder shows its name alone.
std::vector<std::string> RecentLabels(const std::vector<std::string>& paths);
