#include "services/bean/stock_detail_info.h"
