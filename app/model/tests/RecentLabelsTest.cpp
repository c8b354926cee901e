// The recent-file labels: the name and as much of the folder as tells
// files of the same name apart, independent of the order of the entries.
#include <gtest/gtest.h>

#include "RecentLabels.h"

namespace {

using Labels = std::vector<std::string>;

TEST(RecentLabelsTest, NameAndFolderTellFilesApart) {
  const struct {
    Labels paths;
    Labels labels;
  } cases[] = {
      {{"/home/ann/data/trips.ndb", "/home/ann/norek_sample.ndb"},
       {"trips.ndb (data)", "norek_sample.ndb (ann)"}},
      // The same name in two folders of the same name: more of the folder.
      {{"/home/ann/data/trips.ndb", "/srv/backup/data/trips.ndb", "/tmp/x.ndb"},
       {"trips.ndb (ann/data)", "trips.ndb (backup/data)", "x.ndb (tmp)"}},
      // A folder that is the tail of the other's: the whole path.
      {{"/data/trips.ndb", "/mnt/data/trips.ndb"}, {"trips.ndb (/data)", "trips.ndb (mnt/data)"}},
      {{"/trips.ndb", "trips.ndb", "db/trips.ndb"},
       {"trips.ndb (/)", "trips.ndb", "trips.ndb (db)"}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RecentLabels(c.paths), c.labels);
}

TEST(RecentLabelsTest, ALabelDoesNotDependOnWhichFileCameFirst) {
  const Labels a = RecentLabels({"/w/one/a.ndb", "/w/two/b.ndb"});
  const Labels b = RecentLabels({"/w/two/b.ndb", "/w/one/a.ndb"});
  EXPECT_EQ(a[0], b[1]);
  EXPECT_EQ(a[1], b[0]);
}

}  // namespace
