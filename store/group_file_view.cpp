/*
 * Binds a view to the group database document, keeping its typed pointer.
 */
#include "store/group_file_view.h"

GroupFileView::GroupFileView(DocMgr& manager)
    : View(manager, DocId::MakeGroupFile()), groupFile(static_cast<GroupFile*>(GetDocument())) {}
