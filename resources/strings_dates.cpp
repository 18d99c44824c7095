// Texts of the scanner run time and the date and time library.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies parser errors, date errors, week labels and calendar names. The names stand in unbroken
// runs of ids in calendar order, with weeks starting on Sunday: long months begin at 4208, short
// months at 4220, long days at 4232, short days at 4239. March, month 3, is thus 4207 + 3 = 4210,
// and its short form is 4219 + 3 = 4222. Keep each run whole and in order, since an inserted id
// would shift that arithmetic. "May" appears in both month runs because its long and short forms
// are the same.
KOLVI_STRING_TABLE(kDateStrings,
  {4191, "The input symbol is too long for the parser."},
  {4192, "The push-back buffer overflowed while parsing."},
  {4193, "The parser's stack overflowed."},
  {4194, "The parser encountered a syntax error in the input."},
  {4195, "The parser failed to recover from a syntax error."},
  {4196, "Attempt to set Date to invalid date."},
  {4197, "Attempt to set Time to invalid time."},
  {4198, "Attempt to set DateTime to invalid date/time."},
  {4199, "Overflow in DateTime calculation."},
  {4200, "Wk %d"},
  {4201, "Week %d"},
  {4202, "UNKNOWN"},
  {4203, "INFINITY"},
  {4208, "January"}, {4209, "February"}, {4210, "March"}, {4211, "April"},
  {4212, "May"}, {4213, "June"}, {4214, "July"}, {4215, "August"},
  {4216, "September"}, {4217, "October"}, {4218, "November"}, {4219, "December"},
  {4220, "Jan"}, {4221, "Feb"}, {4222, "Mar"}, {4223, "Apr"}, {4224, "May"}, {4225, "Jun"},
  {4226, "Jul"}, {4227, "Aug"}, {4228, "Sep"}, {4229, "Oct"}, {4230, "Nov"}, {4231, "Dec"},
  {4232, "Sunday"}, {4233, "Monday"}, {4234, "Tuesday"}, {4235, "Wednesday"},
  {4236, "Thursday"}, {4237, "Friday"}, {4238, "Saturday"},
  {4239, "Sun"}, {4240, "Mon"}, {4241, "Tue"}, {4242, "Wed"}, {4243, "Thu"}, {4244, "Fri"},
  {4245, "Sat"},
  {4246, "AM"},
  {4247, "PM"},
  // Month names accepted in typed dates besides the long names.
  {4248, "January"}, {4249, "February"}, {4250, "March"}, {4251, "April"},
  {4252, "May"}, {4253, "June"}, {4254, "July"}, {4255, "August"},
  {4256, "September"}, {4257, "October"}, {4258, "November"}, {4259, "December"})
