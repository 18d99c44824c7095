/*
 * Checks how TTransferArray carries values between a dialog's control objects and its elements,
 * which are keyed and sorted by control id. Direction 0 reads the controls into the array and
 * direction 1 writes them back; another value leaves the array as it was.
 */
#include "toolkit/transfer_array.h"

#include <gtest/gtest.h>

#include "platform/framework/check_box.h"
#include "platform/framework/edit.h"
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "toolkit/dialog_helpers.h"

KOLVI_DIALOG_TEMPLATES(transferTestTemplates,
    Dialog(30421, 0, 0, 160, 90).Caption("Transfer").Controls({
        EditText(105, 8, 8, 100, 12),
        EditText(101, 8, 22, 100, 12),
        EditText(103, 8, 36, 100, 12),
        AutoState3("Maybe", 110, 8, 50, 100, 12),
        EditText(120, 8, 64, 100, 12),
    }))

namespace {

TEST(TTransferArray, ReadsAndWritesTheTransferringControlsInIdOrder) {
  TTransferDialog dialog(nullptr, 30421);
  // Created out of id order on purpose, so the ascending ids checked below come from the array's
  // sorting.
  for (int id : {105, 101, 103}) new TEdit(&dialog, id);
  new TCheckBox(&dialog, 110);
  (new TEdit(&dialog, 120))->DisableTransfer();
  ASSERT_TRUE(dialog.Create());
  for (int id : {105, 101, 103, 120}) SetDlgItemString(dialog, id, "text " + std::to_string(id));
  CheckDlgButton(dialog, 110, BST_INDETERMINATE);

  TTransferArray values;
  values.Transfer(dialog, 0);
  ASSERT_EQ(values.Count(), 4u) << "none for the control that does not transfer";
  const int ids[] = {101, 103, 105, 110};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(values.At(i).controlId, ids[i]);
  EXPECT_EQ(values.Get(103).text, "text 103");
  EXPECT_EQ(values.Get(110).checkState, BST_INDETERMINATE);

  // Array and dialog are made to differ before writing back, so each check below can tell a
  // written value from one that was merely left alone.
  values.Get(101).text = "changed";
  CheckDlgButton(dialog, 110, BST_UNCHECKED);
  SetDlgItemString(dialog, 120, "kept");
  values.Transfer(dialog, 1);
  EXPECT_EQ(GetDlgItemString(dialog, 101), "changed");
  EXPECT_EQ(IsDlgButtonChecked(dialog, 110), BST_INDETERMINATE);
  EXPECT_EQ(GetDlgItemString(dialog, 120), "kept");
  values.Transfer(dialog, 2);  // no such direction
  EXPECT_EQ(values.Count(), 4u);

  // A dialog given the table fills its controls from it at set-up.
  TTransferDialog filled(nullptr, 30421);
  new TEdit(&filled, 101);
  // Has to be set before Create, since the controls are filled during set-up.
  filled.transferArray = &values;
  ASSERT_TRUE(filled.Create());
  EXPECT_EQ(GetDlgItemString(filled, 101), "changed");
}

TEST(TTransferArray, FirstCheckedMakesTheElementsOfItsRange) {
  TTransferArray values;
  // Get makes the element when the id is new. FirstChecked then adds 201, 202 and 204, both ends
  // included, which gives the count of 4; it returns 0 when none is checked.
  values.Get(203).checkState = 1;
  EXPECT_EQ(values.FirstChecked(201, 204), 203);
  values.Get(203).checkState = 0;
  EXPECT_EQ(values.FirstChecked(201, 204), 0);
  EXPECT_EQ(values.Count(), 4u);
}

}  // namespace
