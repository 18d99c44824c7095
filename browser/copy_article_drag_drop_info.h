// What a message list drags: the source list and the positions of the dragged messages, taken
// when the drag starts, so that a folder in the group list can copy or move them.
#pragma once

#include "foundation/set_n.h"
#include "toolkit/drag_drop_info.h"

class ArticleList;

class CopyArticleDragDropInfo : public DragDropInfo {
 public:
  CopyArticleDragDropInfo(ArticleList* source, const SetN& positions) : source(source), positions(positions) {}

  ArticleList* GetSource() const { return source; }
  const SetN& GetPositions() const { return positions; }

 private:
  ArticleList* source;
  SetN positions;
};
