<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Quorvex</name>
    <message>
        <source>触发价必须大于0</source>
        <translation>Trigger price must be greater than 0</translation>
    </message>
    <message>
        <source>密码修改结果未知，请重新登录确认</source>
        <translation>Password change outcome unknown: log in again to check</translation>
    </message>
    <message>
        <source>密码设置结果未知，请用新密码登录确认</source>
        <translation>Password reset outcome unknown: log in with the new password to check</translation>
    </message>
    <message>
        <source>正在撤单，请稍候</source>
        <translation>Cancelling orders, please wait</translation>
    </message>
    <message>
        <source>该算法单暂无委托</source>
        <translation>This algorithmic order has no orders yet</translation>
    </message>
    <message>
        <source>删除银行卡：%s</source>
        <translation>Delete bank card: %s</translation>
    </message>
    <message>
        <source>交易规则获取失败</source>
        <translation>Trading rules not available</translation>
    </message>
    <message>
        <source>交易规则无法读取</source>
        <translation>The trading rules could not be read</translation>
    </message>
    <message>
        <source>登录交易账户后查看详情</source>
        <translation>Log in to your trade account to see the details</translation>
    </message>
    <message>
        <source>请选择不超过10MB的JPG或PNG图片</source>
        <translation>Please choose a JPG or PNG picture of at most 10 MB</translation>
    </message>
    <message>
        <source>入金金额不能超过9,999,999,999.99!</source>
        <translation>The deposit amount cannot exceed 9,999,999,999.99!</translation>
    </message>
    <message>
        <source>连接服务器超时</source>
        <translation>Connecting to the server timed out</translation>
    </message>
    <message>
        <source>服务器响应超时</source>
        <translation>The server did not answer in time</translation>
    </message>
    <message>
        <source>服务器回复过大</source>
        <translation>The server&apos;s reply is too large</translation>
    </message>
    <message>
        <source>服务器返回错误（%s）</source>
        <translation>The server returned an error (%s)</translation>
    </message>
    <message>
        <source>服务器回复不完整</source>
        <translation>The server&apos;s reply is incomplete</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>Cannot connect to the server</translation>
    </message>
    <message>
        <source>服务器回复格式错误</source>
        <translation>The server&apos;s reply is not in the expected format</translation>
    </message>
    <message>
        <source>无法读取文件%s</source>
        <translation>Cannot read the file %s</translation>
    </message>
    <message>
        <source>服务器配置无法解密</source>
        <translation>The server configuration cannot be deciphered</translation>
    </message>
    <message>
        <source>重试无法解决此问题，请更新终端或联系客服</source>
        <translation>Retrying cannot solve this; please update the terminal or contact customer service</translation>
    </message>
    <message>
        <source>服务器配置无法使用</source>
        <translation>The server configuration cannot be used</translation>
    </message>
    <message>
        <source>公告中的本地文件链接不会打开</source>
        <translation>A notice does not open files on this computer</translation>
    </message>
    <message>
        <source>公告中只有网页链接（http 或 https）可以打开</source>
        <translation>A notice opens only web links (http or https)</translation>
    </message>
    <message>
        <source>无法打开此链接</source>
        <translation>This link could not be opened</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>K线涨跌幅</source>
        <translation>Chg%</translation>
    </message>
    <message>
        <source>分时均价</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>分时涨跌幅</source>
        <translation>Chg%</translation>
    </message>
    <message>
        <source>分时成交量</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>请求结果未知，请核对记录后再操作</source>
        <translation>Outcome unknown: check the records before trying again</translation>
    </message>
    <message>
        <source>数据异常，请稍后重试</source>
        <translation>Data error, please try again later</translation>
    </message>
    <message>
        <source>请选择不超过10MB的PDF文件</source>
        <translation>Please choose a PDF file of at most 10 MB</translation>
    </message>
    <message>
        <source>服务请求失败（网络异常）</source>
        <translation>Service request failed (network error)</translation>
    </message>
    <message>
        <source>委托结果未知，请核对当日委托后再操作</source>
        <translation>Order outcome unknown: check today&apos;s orders before trying again</translation>
    </message>
    <message>
        <source>行情</source>
        <translation>Markets</translation>
    </message>
    <message>
        <source>自选</source>
        <translation>Watch
List</translation>
    </message>
    <message>
        <source>个股</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>消息</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>下单</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>网络异常</source>
        <translation>Network error</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>未能找到结果</source>
        <translation>Sorry, no matching results found</translation>
    </message>
    <message>
        <source>沪深</source>
        <translation>CN</translation>
    </message>
    <message>
        <source>港股</source>
        <translation>HK</translation>
    </message>
    <message>
        <source>美股</source>
        <translation>US</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>融资合同到期1</source>
        <translation>The financing contract you applied for will expire on the </translation>
    </message>
    <message>
        <source>融资合同到期2</source>
        <translation> please select the expiration method. If no action is taken, the contract will be automatically extended for 3 months after the expiration.</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Don&apos;t remind me again</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>上海主板</source>
        <translation>SHSE</translation>
    </message>
    <message>
        <source>深证主板</source>
        <translation>SZSE</translation>
    </message>
    <message>
        <source>美交所</source>
        <translation>AMEX</translation>
    </message>
    <message>
        <source>纽交所</source>
        <translation>NYSE</translation>
    </message>
    <message>
        <source>纳斯达克</source>
        <translation>NASDAQ</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>最新价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>涨跌</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>涨跌幅</source>
        <translation>Chg%</translation>
    </message>
    <message>
        <source>买价</source>
        <translation>Buy price</translation>
    </message>
    <message>
        <source>买量</source>
        <translation>Buy Vol</translation>
    </message>
    <message>
        <source>卖价</source>
        <translation>Sell price</translation>
    </message>
    <message>
        <source>卖量</source>
        <translation>Sell Vol</translation>
    </message>
    <message>
        <source>总成交量</source>
        <translation>Total Vol</translation>
    </message>
    <message>
        <source>昨收</source>
        <translation>Prev.Close</translation>
    </message>
    <message>
        <source>开盘</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>最高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>最低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>交易市场</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Update time</translation>
    </message>
    <message>
        <source>池</source>
        <translation>P</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>暂无自选记录</source>
        <translation>No record</translation>
    </message>
    <message>
        <source>收起左侧</source>
        <translation>Fold Left</translation>
    </message>
    <message>
        <source>展开左侧</source>
        <translation>Expand Left</translation>
    </message>
    <message>
        <source>收起右侧</source>
        <translation>Fold Right</translation>
    </message>
    <message>
        <source>展开右侧</source>
        <translation>Expand Right</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>收起全屏</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>分时</source>
        <translation>1D</translation>
    </message>
    <message>
        <source>1分钟</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>日K</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>周K</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>月K</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>当前场次</source>
        <translation>Current session：</translation>
    </message>
    <message>
        <source>不在交易时间段</source>
        <translation>Not during trading hours</translation>
    </message>
    <message>
        <source>添加自选成功</source>
        <translation>Added to watch list</translation>
    </message>
    <message>
        <source>删除自选成功</source>
        <translation>Removed from watch list</translation>
    </message>
    <message>
        <source>明细</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>价位</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>现手</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>暂无明细记录</source>
        <translation>No record</translation>
    </message>
    <message>
        <source>最新</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>当日均价</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>换手率</source>
        <translation>Turnover rate</translation>
    </message>
    <message>
        <source>成交额</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>量比</source>
        <translation>Volume ratio</translation>
    </message>
    <message>
        <source>委比</source>
        <translation>Imbal.</translation>
    </message>
    <message>
        <source>日振幅</source>
        <translation>Daily amplitude</translation>
    </message>
    <message>
        <source>成交量</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>流通股</source>
        <translation>Circulation stock</translation>
    </message>
    <message>
        <source>自选列表</source>
        <translation>Watchlist</translation>
    </message>
    <message>
        <source>名称代码</source>
        <translation>Name/Code</translation>
    </message>
    <message>
        <source>持仓</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>均价</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>收盘</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>卖</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>买</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>快速下单</source>
        <translation>Quick Order</translation>
    </message>
    <message>
        <source>(买)</source>
        <translation> (Buy)</translation>
    </message>
    <message>
        <source>(卖)</source>
        <translation> (Sell)</translation>
    </message>
    <message>
        <source>股</source>
        <translation>shares</translation>
    </message>
    <message>
        <source>证券交易</source>
        <translation>Securities trading</translation>
    </message>
    <message>
        <source>期权交易</source>
        <translation>Option trading</translation>
    </message>
    <message>
        <source>下单交易</source>
        <translation>Place Order</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>交易账号</source>
        <translation>Trade Account</translation>
    </message>
    <message>
        <source>名称/代码</source>
        <translation>Name/Code</translation>
    </message>
    <message>
        <source>请输入名称/代码</source>
        <translation>Enter name/code</translation>
    </message>
    <message>
        <source>价格类型</source>
        <translation>Price Type</translation>
    </message>
    <message>
        <source>限价</source>
        <translation>Price limit</translation>
    </message>
    <message>
        <source>买入量</source>
        <translation>Buy Qty</translation>
    </message>
    <message>
        <source>买入价</source>
        <translation>Buy Price</translation>
    </message>
    <message>
        <source>卖出量</source>
        <translation>Sell Qty</translation>
    </message>
    <message>
        <source>卖出价</source>
        <translation>Sell Price</translation>
    </message>
    <message>
        <source>全仓</source>
        <translation>All</translation>
    </message>
    <message>
        <source>交易数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>交易价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>可买数量</source>
        <translation>Buyable Qty</translation>
    </message>
    <message>
        <source>可卖数量</source>
        <translation>Sellable Qty</translation>
    </message>
    <message>
        <source>券池</source>
        <translation>Lending Pool</translation>
    </message>
    <message>
        <source>算法单</source>
        <translation>Algorithm</translation>
    </message>
    <message>
        <source>委托</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>期权</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>平仓</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>全部平仓</source>
        <translation>Close All</translation>
    </message>
    <message>
        <source>买卖</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>总持仓</source>
        <translation>Total Position</translation>
    </message>
    <message>
        <source>持仓均价</source>
        <translation>Avg. Cost</translation>
    </message>
    <message>
        <source>现价</source>
        <translation>Last Price</translation>
    </message>
    <message>
        <source>盈亏比例</source>
        <translation>P/L Ratio</translation>
    </message>
    <message>
        <source>可平量</source>
        <translation>Closable Qty</translation>
    </message>
    <message>
        <source>港币市值</source>
        <translation>HKD 
value</translation>
    </message>
    <message>
        <source>持仓市值2</source>
        <translation>Position 
Assets</translation>
    </message>
    <message>
        <source>保证金比例2</source>
        <translation>Margin 
ratio</translation>
    </message>
    <message>
        <source>融券总数</source>
        <translation>Total Lendable</translation>
    </message>
    <message>
        <source>以下券池为融券可卖量，不包含自己融资持仓的可卖出数量</source>
        <translation>The pool below shows the quantity available for short selling; it does not include the sellable quantity of your own financed positions.</translation>
    </message>
    <message>
        <source>当前可用</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>有效日期</source>
        <translation>Valid Date</translation>
    </message>
    <message>
        <source>有效截至日期</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>待成交</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>已成交</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>已撤销</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>撤单</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>报单价格</source>
        <translation>Order Price</translation>
    </message>
    <message>
        <source>报单数量</source>
        <translation>Order Qty</translation>
    </message>
    <message>
        <source>未成交数量</source>
        <translation>Unfilled Qty</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled Qty</translation>
    </message>
    <message>
        <source>委托类别</source>
        <translation>Order Type</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. Fill Price</translation>
    </message>
    <message>
        <source>报单时间</source>
        <translation>Order Time</translation>
    </message>
    <message>
        <source>最后成交时间</source>
        <translation>Last Fill Time</translation>
    </message>
    <message>
        <source>请选择股票</source>
        <translation>Please select a stock</translation>
    </message>
    <message>
        <source>当前时间段不可交易</source>
        <translation>Trading is not available at this time</translation>
    </message>
    <message>
        <source>请输入交易数量</source>
        <translation>Please enter the quantity</translation>
    </message>
    <message>
        <source>请输入交易价格</source>
        <translation>Please enter the price</translation>
    </message>
    <message>
        <source>价格必须大于0</source>
        <translation>Price must be greater than 0</translation>
    </message>
    <message>
        <source>交易价格不能为0</source>
        <translation>Price cannot be 0</translation>
    </message>
    <message>
        <source>委托请求成功</source>
        <translation>Order submitted successfully</translation>
    </message>
    <message>
        <source>最高委托x股</source>
        <translation>Max. entrusted %s shares</translation>
    </message>
    <message>
        <source>最低委托x股</source>
        <translation>Min. entrusted %s shares</translation>
    </message>
    <message>
        <source>委托金额高于</source>
        <translation>The commission amount is higher than the maximum limit %s</translation>
    </message>
    <message>
        <source>科创板最低委托</source>
        <translation>STAR Market entrusted %s shares</translation>
    </message>
    <message>
        <source>数量需为整数倍</source>
        <translation>Quantity needs to be integer multiple of %s</translation>
    </message>
    <message>
        <source>可买数量不足</source>
        <translation>Insufficient buyable quantity</translation>
    </message>
    <message>
        <source>最高可卖0股</source>
        <translation>Max. close 0 shares</translation>
    </message>
    <message>
        <source>最高可卖x股</source>
        <translation>Max. close %s shares</translation>
    </message>
    <message>
        <source>数量需为</source>
        <translation>Quantity needs to be %s</translation>
    </message>
    <message>
        <source>零股只可在</source>
        <translation>Fractional shares can only be held on positions less than %s time bill</translation>
    </message>
    <message>
        <source>交易确认</source>
        <translation>Order Confirmation</translation>
    </message>
    <message>
        <source>交易品种</source>
        <translation>Instrument: </translation>
    </message>
    <message>
        <source>价格2</source>
        <translation>Price: </translation>
    </message>
    <message>
        <source>股数</source>
        <translation>Shares: </translation>
    </message>
    <message>
        <source>金额2</source>
        <translation>Amount: </translation>
    </message>
    <message>
        <source>成交记录</source>
        <translation>Deals</translation>
    </message>
    <message>
        <source>成交汇总</source>
        <translation>Deal Summary</translation>
    </message>
    <message>
        <source>委托记录</source>
        <translation>Order History</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>成交编号</source>
        <translation>Deal No.</translation>
    </message>
    <message>
        <source>成交价格</source>
        <translation>Deal Price</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fee</translation>
    </message>
    <message>
        <source>盈亏</source>
        <translation>P/L</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Deal Time</translation>
    </message>
    <message>
        <source>报单编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>成交金额</source>
        <translation>Deal Amount</translation>
    </message>
    <message>
        <source>成交日期</source>
        <translation>Deal Date</translation>
    </message>
    <message>
        <source>涨停: </source>
        <translation>Limit Up: </translation>
    </message>
    <message>
        <source>跌停: </source>
        <translation>Limit Down: </translation>
    </message>
    <message>
        <source>保证金占用</source>
        <translation>Margin Used: </translation>
    </message>
    <message>
        <source>保证金比例</source>
        <translation>Margin Ratio: </translation>
    </message>
    <message>
        <source>预估总金额</source>
        <translation>Estimated Total: </translation>
    </message>
    <message>
        <source>以下数据仅供参考，具体以结算单为准</source>
        <translation>The data below is for reference only; the settlement statement prevails.</translation>
    </message>
    <message>
        <source>以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准</source>
        <translation>The data below is for reference only; P/L excludes fees, and the settlement statement prevails.</translation>
    </message>
    <message>
        <source>您确认将所选持仓合约平仓吗?</source>
        <translation>Close the selected position?</translation>
    </message>
    <message>
        <source>您确认将所有持仓合约平仓吗?</source>
        <translation>Close all positions?</translation>
    </message>
    <message>
        <source>请先选择一个持仓</source>
        <translation>Please select a position first</translation>
    </message>
    <message>
        <source>没有可平持仓</source>
        <translation>No position to close</translation>
    </message>
    <message>
        <source>可平数量为0</source>
        <translation>Closable quantity is 0</translation>
    </message>
    <message>
        <source>请先选择一个订单</source>
        <translation>Please select an order first</translation>
    </message>
    <message>
        <source>您确认将所选委托合约撤销吗?</source>
        <translation>Cancel the selected order?</translation>
    </message>
    <message>
        <source>暂无可撤订单</source>
        <translation>No cancellable orders</translation>
    </message>
    <message>
        <source>撤单请求成功</source>
        <translation>Cancel request submitted</translation>
    </message>
    <message>
        <source>撤单中</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>生效中</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>已终止</source>
        <translation>Terminated</translation>
    </message>
    <message>
        <source>合约</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>标的名称</source>
        <translation>Underlying Name</translation>
    </message>
    <message>
        <source>标的代码</source>
        <translation>Underlying Code</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>结构</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>名义本金</source>
        <translation>Notional Amount</translation>
    </message>
    <message>
        <source>期权费率</source>
        <translation>Option Premium Rate</translation>
    </message>
    <message>
        <source>期初价</source>
        <translation>Initial Price</translation>
    </message>
    <message>
        <source>到期日</source>
        <translation>Expiration Date</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>看涨</source>
        <translation>call</translation>
    </message>
    <message>
        <source>看跌</source>
        <translation>put</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>终止日期</source>
        <translation>Termination Date</translation>
    </message>
    <message>
        <source>最终价</source>
        <translation>Final Price</translation>
    </message>
    <message>
        <source>合约编号</source>
        <translation>Contract Number</translation>
    </message>
    <message>
        <source>请输入合约编号</source>
        <translation>Enter contract number</translation>
    </message>
    <message>
        <source>合约类型</source>
        <translation>Contract Type</translation>
    </message>
    <message>
        <source>合约结构</source>
        <translation>Contract Structure</translation>
    </message>
    <message>
        <source>标的证券</source>
        <translation>Underlying Shares</translation>
    </message>
    <message>
        <source>期权费</source>
        <translation>Option Premium</translation>
    </message>
    <message>
        <source>交易日</source>
        <translation>Trade Date</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>交易协议</source>
        <translation>Trading Agreement</translation>
    </message>
    <message>
        <source>终止方式</source>
        <translation>Termination Method</translation>
    </message>
    <message>
        <source>最终价格</source>
        <translation>Final Price</translation>
    </message>
    <message>
        <source>结算金额</source>
        <translation>Settlement Amount</translation>
    </message>
    <message>
        <source>交易确认书</source>
        <translation>Trade Confirmation</translation>
    </message>
    <message>
        <source>提现罚息提示</source>
        <translation>Withdrawal penalty interest reminder</translation>
    </message>
    <message>
        <source>当前可提金额</source>
        <translation>Current withdrawal amount: </translation>
    </message>
    <message>
        <source>申请可提金额</source>
        <translation>Application for withdrawal amount: </translation>
    </message>
    <message>
        <source>罚息2</source>
        <translation>Penalty Amount: </translation>
    </message>
    <message>
        <source>实际提现金额</source>
        <translation>Actual withdrawal amount: </translation>
    </message>
    <message>
        <source>剩余本金</source>
        <translation>Remaining principal: </translation>
    </message>
    <message>
        <source>*以上均为预估金额，以审核结果为准</source>
        <translation>*The above are estimated amounts, subject to the audit results</translation>
    </message>
    <message>
        <source>确认后，将为您提现，并根据您的剩余本金变更融资合同。
是否确认提交?</source>
        <translation>After confirmation, the cash will be withdrawn for you, and the financing contract will be changed according to your remaining principal. 
Are you sure to submit?</translation>
    </message>
    <message>
        <source>按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除</source>
        <translation>According to the contract, after the amount you applied for is withdrawn, penalty interest will be incurred. After this withdrawal is approved, the penalty interest will be deducted from the withdrawal amount.</translation>
    </message>
    <message>
        <source>提现金额需大于0!</source>
        <translation>Withdrawal amount must be greater than 0!</translation>
    </message>
    <message>
        <source>请选择银行卡</source>
        <translation>Please select a bank card</translation>
    </message>
    <message>
        <source>需小于当前可提现金额!</source>
        <translation>Need to be less than the current cash withdrawal amount!</translation>
    </message>
    <message>
        <source>算法</source>
        <translation>Algorithm</translation>
    </message>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>委托进度</source>
        <translation>Order Progress</translation>
    </message>
    <message>
        <source>成交进度</source>
        <translation>Transaction 
Progress</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Terminate</translation>
    </message>
    <message>
        <source>终止并撤单</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>算法类型</source>
        <translation>Algorithm Type</translation>
    </message>
    <message>
        <source>下单类型</source>
        <translation>Order Type</translation>
    </message>
    <message>
        <source>触发条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>触发价格</source>
        <translation>Trigger Price</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>提交时间</source>
        <translation>Submission Time</translation>
    </message>
    <message>
        <source>账户设置</source>
        <translation>Account Settings</translation>
    </message>
    <message>
        <source>算法交易</source>
        <translation>Algorithmic Trading</translation>
    </message>
    <message>
        <source>算法交易已开启！</source>
        <translation>Algorithmic trading enabled!</translation>
    </message>
    <message>
        <source>算法交易已关闭！</source>
        <translation>Algorithmic trading disabled!</translation>
    </message>
    <message>
        <source>算法交易已禁用！</source>
        <translation>Algorithmic trading is not permitted!</translation>
    </message>
    <message>
        <source>算法交易设置失败！</source>
        <translation>Failed to set algorithmic trading!</translation>
    </message>
    <message>
        <source>权限设置</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>自动登录交易账户</source>
        <translation>Log in to the trade account automatically</translation>
    </message>
    <message>
        <source>稍后处理</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>重新更新</source>
        <translation>Update Again</translation>
    </message>
    <message>
        <source>查看更新</source>
        <translation>View Update</translation>
    </message>
    <message>
        <source>一键更新</source>
        <translation>Update Now</translation>
    </message>
    <message>
        <source>提交更新成功</source>
        <translation>Update submitted successfully</translation>
    </message>
    <message>
        <source>根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!</source>
        <translation>Under regulatory requirements, your information is due for update. Please confirm it within 30 days!</translation>
    </message>
    <message>
        <source>您更新的资料未通过审核，原因：</source>
        <translation>Your updated information was not approved. Reason: </translation>
    </message>
    <message>
        <source>完成信息确认，点击此处可重新进行资料更新</source>
        <translation>Complete the information confirmation, click here to re-update the information</translation>
    </message>
    <message>
        <source>泰林号</source>
        <translation>Tavrin ID: </translation>
    </message>
    <message>
        <source>证券账号</source>
        <translation>Securities Account: </translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency: </translation>
    </message>
    <message>
        <source>账户详情</source>
        <translation>Account Details</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>当前本金</source>
        <translation>Account Balance</translation>
    </message>
    <message>
        <source>维持保证金</source>
        <translation>Maintain Margin</translation>
    </message>
    <message>
        <source>可用本金</source>
        <translation>Available Balance</translation>
    </message>
    <message>
        <source>净入金</source>
        <translation>Surplus Principal</translation>
    </message>
    <message>
        <source>持仓市值</source>
        <translation>Position Assets</translation>
    </message>
    <message>
        <source>科/创业板市值</source>
        <translation>GEM Value</translation>
    </message>
    <message>
        <source>融资风险率</source>
        <translation>Financing Risk Rate</translation>
    </message>
    <message>
        <source>总盈亏</source>
        <translation>Total P&amp;L</translation>
    </message>
    <message>
        <source>持仓盈亏</source>
        <translation>Position P&amp;L</translation>
    </message>
    <message>
        <source>今日盈亏</source>
        <translation>Today P&amp;L</translation>
    </message>
    <message>
        <source>等同净资产</source>
        <translation>Equivalent net assets</translation>
    </message>
    <message>
        <source>资金字段说明</source>
        <translation>Funding field description</translation>
    </message>
    <message>
        <source>今日汇率</source>
        <translation>Today&apos;s Exchange Rate</translation>
    </message>
    <message>
        <source>入金</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>提现</source>
        <translation>Withdraw</translation>
    </message>
    <message>
        <source>机构内转</source>
        <translation>Internal Transfer</translation>
    </message>
    <message>
        <source>结单</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>我已知晓</source>
        <translation>Already know</translation>
    </message>
    <message>
        <source>港币卖出汇率</source>
        <translation>HKD Selling Rate: </translation>
    </message>
    <message>
        <source>港币买入汇率</source>
        <translation>HKD Buying Rate: </translation>
    </message>
    <message>
        <source>融资申请</source>
        <translation>Financing Application</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>证券</source>
        <translation>Securities</translation>
    </message>
    <message>
        <source>有效周期</source>
        <translation>Effective period</translation>
    </message>
    <message>
        <source>融资比例</source>
        <translation>Financing ratio</translation>
    </message>
    <message>
        <source>年化利率</source>
        <translation>Annual interest rate</translation>
    </message>
    <message>
        <source>平仓线</source>
        <translation>Closing line</translation>
    </message>
    <message>
        <source>预警线</source>
        <translation>Warning line</translation>
    </message>
    <message>
        <source>以实际审批额度为准</source>
        <translation>Subject to the actual approved amount</translation>
    </message>
    <message>
        <source>申请</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>罚息说明</source>
        <translation>Penalty interest: in case of early termination, the penalty interest is calculated on the borrowing at that time.</translation>
    </message>
    <message>
        <source>请选择有效周期</source>
        <translation>Please select a valid period</translation>
    </message>
    <message>
        <source>请选择融资比例</source>
        <translation>Please select the financing ratio</translation>
    </message>
    <message>
        <source>融资申请已提交</source>
        <translation>The financing application has been submitted</translation>
    </message>
    <message>
        <source>时间跨度不能超过30天</source>
        <translation>The time span cannot exceed 30 days</translation>
    </message>
    <message>
        <source>融资变更确认</source>
        <translation>Confirmation of financing changes</translation>
    </message>
    <message>
        <source>是否确认申请变更?</source>
        <translation>Do you confirm the application change?</translation>
    </message>
    <message>
        <source>融资变更文本提示</source>
        <translation>After your application is approved, the original contract will be terminated immediately, and a new financing contract will be generated at the same time. If the new contract is terminated early, the penalty interest will be calculated based on the current principal, the maximum leverage and the longest termination date. Please be informed.</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>Please select</translation>
    </message>
    <message>
        <source>资金流水</source>
        <translation>Capital Flow</translation>
    </message>
    <message>
        <source>融资申请记录</source>
        <translation>Financing Application Records</translation>
    </message>
    <message>
        <source>银行卡</source>
        <translation>Bank Card</translation>
    </message>
    <message>
        <source>日期范围</source>
        <translation>Date Range</translation>
    </message>
    <message>
        <source>请选择日期</source>
        <translation>Please select date</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>币种2</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>金额</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>生效日</source>
        <translation>Effective date</translation>
    </message>
    <message>
        <source>到期方式</source>
        <translation>Expiry type</translation>
    </message>
    <message>
        <source>申请时间</source>
        <translation>Application time</translation>
    </message>
    <message>
        <source>融资比例变更</source>
        <translation>Change of financing proportion</translation>
    </message>
    <message>
        <source>查看确认书</source>
        <translation>View confirmation</translation>
    </message>
    <message>
        <source>签署协议</source>
        <translation>Sign agreement</translation>
    </message>
    <message>
        <source>同意并确认</source>
        <translation>Agree and confirm</translation>
    </message>
    <message>
        <source>融资终止申请</source>
        <translation>Financing end apply</translation>
    </message>
    <message>
        <source>融资提示2</source>
        <translation>Early termination of financing may generate penalty interest, and the exact amount will be deducted from the trading account after you receive the confirmation of early termination of financing for confirmation.</translation>
    </message>
    <message>
        <source>*以上均为预估金额，仅供参考</source>
        <translation>*The above are estimated amounts for reference only</translation>
    </message>
    <message>
        <source>是否确认提交融资提前终止申请？</source>
        <translation>Are you sure to submit the application for early termination of financing?</translation>
    </message>
    <message>
        <source>融资终止申请已提交</source>
        <translation>Financing termination request submitted</translation>
    </message>
    <message>
        <source>罚息</source>
        <translation>Penalty Amount</translation>
    </message>
    <message>
        <source>可取资金</source>
        <translation>Withdrawable funds</translation>
    </message>
    <message>
        <source>去修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>融资比例变更申请</source>
        <translation>Change of financing proportion</translation>
    </message>
    <message>
        <source>当前融资比例</source>
        <translation>Current financing ratio: </translation>
    </message>
    <message>
        <source>变更融资比例</source>
        <translation>Change financing ratio: </translation>
    </message>
    <message>
        <source>变更后平仓线</source>
        <translation>Closing line after change: </translation>
    </message>
    <message>
        <source>变更后预警线</source>
        <translation>Pre warning line after change: </translation>
    </message>
    <message>
        <source>变更说明1</source>
        <translation>if you need to reduce the financing ratio, please clear the used financing limit before submitting the application.</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>请先选择融资比例</source>
        <translation>Please select the financing ratio first</translation>
    </message>
    <message>
        <source>融资比例变更申请成功</source>
        <translation>Successful application for change of financing ratio</translation>
    </message>
    <message>
        <source>选择到期方式</source>
        <translation>Select expiry type</translation>
    </message>
    <message>
        <source>修改到期方式成功</source>
        <translation>Modification of expiration method succeeded</translation>
    </message>
    <message>
        <source>到期后自动续期</source>
        <translation>Automatic renewal upon expiration</translation>
    </message>
    <message>
        <source>到期方式1</source>
        <translation>After the expiration, the financing contract will be automatically extended for 3 months. It can be changed before the last trading day before the expiration date.</translation>
    </message>
    <message>
        <source>到期后终止融资</source>
        <translation>Termination of financing after maturity</translation>
    </message>
    <message>
        <source>到期方式2</source>
        <translation>Please clear the used financing limit before the maturity date. It can be changed before the last trading day before the expiration date.</translation>
    </message>
    <message>
        <source>*提前终止完成后，需经过资金清算，次日才可发起提现</source>
        <translation>*After early termination is completed, the funds need to be settled before initiating withdrawal on the following day.</translation>
    </message>
    <message>
        <source>融资提前终止</source>
        <translation>Financing terminated early</translation>
    </message>
    <message>
        <source>自动续期</source>
        <translation>Automatic renewal</translation>
    </message>
    <message>
        <source>到期终止</source>
        <translation>Expiration</translation>
    </message>
    <message>
        <source>签署融资提前终止协议</source>
        <translation>Sign early termination agreement</translation>
    </message>
    <message>
        <source>尊敬的客户，请仔细阅读以下协议:</source>
        <translation>Dear customer, please read the following agreement carefully:</translation>
    </message>
    <message>
        <source>融资提前终止确认书</source>
        <translation>Financing Early Termination Confirmation</translation>
    </message>
    <message>
        <source>提前终止融资协议说明</source>
        <translation>After the financing is terminated, the penalty interest will be deducted from the fund balance of the trading account according to the amount agreed in the &quot;Confirmation of Early Termination of Financing&quot;. Clicking Agree and Confirm means that you have read, understood and agreed to the above terms and conditions.</translation>
    </message>
    <message>
        <source>完成融资终止后进行提现</source>
        <translation>Withdraw after the financing is terminated</translation>
    </message>
    <message>
        <source>已确认融资终止</source>
        <translation>Financing Termination Confirmed</translation>
    </message>
    <message>
        <source>融资终止申请成功</source>
        <translation>Financing termination application successful</translation>
    </message>
    <message>
        <source>尊敬的%s客户</source>
        <translation>Dear customer %s,</translation>
    </message>
    <message>
        <source>您好!</source>
        <translation>Hello!</translation>
    </message>
    <message>
        <source>融资终止时间说明</source>
        <translation>Tavrin International Limited (hereinafter &quot;our company&quot;) has received your optional termination notice regarding the Tavrin Securities product (hereinafter &quot;the product&quot;), informing us that you have decided to terminate the product in advance, with the designated termination date being %s.</translation>
    </message>
    <message>
        <source>融资终止罚息说明</source>
        <translation>As of the trading termination date, the HKD wallet current principal of your Tavrin Securities account is %s, the penalty interest amount is %s, and the withdrawable funds after deducting the penalty interest are %s, and the withdrawable funds will be withdrawn no later than 4 working days after the withdrawal operation Days (included) will be remitted to your designated account.</translation>
    </message>
    <message>
        <source>请您确认以上信息, 谢谢</source>
        <translation>Please confirm the above information, thank you.</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>*仅有一张银行卡时,不可删除</source>
        <translation>*When there is only one bank card, it cannot be deleted</translation>
    </message>
    <message>
        <source>卡号/账号</source>
        <translation>Card No.</translation>
    </message>
    <message>
        <source>所属银行</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入卡号/账号</source>
        <translation>Please enter the card number</translation>
    </message>
    <message>
        <source>修改银行卡</source>
        <translation>Modify bank card</translation>
    </message>
    <message>
        <source>添加银行卡</source>
        <translation>Add bank card</translation>
    </message>
    <message>
        <source>查看银行卡</source>
        <translation>Check bank</translation>
    </message>
    <message>
        <source>开户行</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>请选择开户行</source>
        <translation>Please select Bank</translation>
    </message>
    <message>
        <source>国家/地区</source>
        <translation>Country/Region</translation>
    </message>
    <message>
        <source>请选择国家/地区</source>
        <translation>Please select Country/Region</translation>
    </message>
    <message>
        <source>开户省</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>请选择开户省</source>
        <translation>Please select Province</translation>
    </message>
    <message>
        <source>开户市</source>
        <translation>City</translation>
    </message>
    <message>
        <source>请选择开户市</source>
        <translation>Please select City</translation>
    </message>
    <message>
        <source>开户支行</source>
        <translation>Bank Branch</translation>
    </message>
    <message>
        <source>请输入开户支行</source>
        <translation>Please enter your bank branch</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>请输入详细信息</source>
        <translation>Please enter detailed information</translation>
    </message>
    <message>
        <source>邮箱验证</source>
        <translation>Email verification</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Verification code</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>注：结单查看密码为证件号码后4位</source>
        <translation>Note: The statement viewing password is the last 4 digits of the document number.</translation>
    </message>
    <message>
        <source>结单已发送至您的邮箱</source>
        <translation>The statement has been sent to your email</translation>
    </message>
    <message>
        <source>银行账户名</source>
        <translation>Bank account name</translation>
    </message>
    <message>
        <source>请输入银行账户名</source>
        <translation>Please enter bank account name</translation>
    </message>
    <message>
        <source>银行账号</source>
        <translation>Bank account</translation>
    </message>
    <message>
        <source>请输入银行账号</source>
        <translation>Please enter bank account</translation>
    </message>
    <message>
        <source>银行名称</source>
        <translation>Bank name</translation>
    </message>
    <message>
        <source>请输入银行名称</source>
        <translation>Please enter bank name</translation>
    </message>
    <message>
        <source>SWIFT代码</source>
        <translation>SWIFT code</translation>
    </message>
    <message>
        <source>请输入SWIFT代码</source>
        <translation>Please enter the SWIFT code</translation>
    </message>
    <message>
        <source>汇款路径号码</source>
        <translation>Remittance route No.</translation>
    </message>
    <message>
        <source>请输入汇款路径号码</source>
        <translation>Please enter remittance route No.</translation>
    </message>
    <message>
        <source>银行地址</source>
        <translation>Bank address</translation>
    </message>
    <message>
        <source>请输入银行地址</source>
        <translation>Please enter bank address</translation>
    </message>
    <message>
        <source>修改成功</source>
        <translation>Modified successfully</translation>
    </message>
    <message>
        <source>添加成功</source>
        <translation>Add successfully</translation>
    </message>
    <message>
        <source>您还没有添加银行卡</source>
        <translation>You have not added your bank card</translation>
    </message>
    <message>
        <source>该银行卡不可删除</source>
        <translation>The bank card cannot be deleted</translation>
    </message>
    <message>
        <source>提现账户</source>
        <translation>Withdrawal account</translation>
    </message>
    <message>
        <source>可提现金额</source>
        <translation>Withdrawable amount</translation>
    </message>
    <message>
        <source>请输入提现金额</source>
        <translation>Please enter withdrawal amount</translation>
    </message>
    <message>
        <source>提现金额</source>
        <translation>Withdrawal amount</translation>
    </message>
    <message>
        <source>尾号</source>
        <translation>tail No.</translation>
    </message>
    <message>
        <source>提交申请</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>*资产需要进行清算后，次日才可发起提现</source>
        <translation>*Assets need to be liquidated before withdrawal can be initiated the next day</translation>
    </message>
    <message>
        <source>*若有融资合同，将根据合同剩余天数与提现金额产生罚息</source>
        <translation>*If there is a financing contract, penalty interest will be charged based on the remaining days of the contract and the withdrawal amount.</translation>
    </message>
    <message>
        <source>发起入金</source>
        <translation>Initiate deposit</translation>
    </message>
    <message>
        <source>入金记录请至[我的资金流水]中查看</source>
        <translation>Deposit records can be found in [My Capital Flow]</translation>
    </message>
    <message>
        <source>入账中</source>
        <translation>Crediting</translation>
    </message>
    <message>
        <source>1.将资金汇款至</source>
        <translation>1.Send funds to </translation>
    </message>
    <message>
        <source>Tavrin Brokers公司银行账户</source>
        <translation>Tavrin Brokers Ltd. bank account</translation>
    </message>
    <message>
        <source>012(限香港内转账使用)</source>
        <translation>012 (for transfers within Hong Kong only)</translation>
    </message>
    <message>
        <source>请使用您在本软件中绑定的银行卡操作</source>
        <translation>, Please use the bank card bound in this software for operation.</translation>
    </message>
    <message>
        <source>如您已汇款，请填写以下入金信息，通知Tavrin查收入账</source>
        <translation>2.If you have already remitted the payment, please fill in the following deposit information to notify Tavrin to check the receipt.</translation>
    </message>
    <message>
        <source>说明：预估到账时间为1~4个工作日，实时进度及实际到账 情况请至[我的资金流水]中查看</source>
        <translation>Note: The estimated arrival time is 1~4 working days, please check the real-time progress and actual arrival status in [My Capital Flow].</translation>
    </message>
    <message>
        <source>入金银行卡</source>
        <translation>Deposit bank card</translation>
    </message>
    <message>
        <source>入金币种</source>
        <translation>Deposit currency</translation>
    </message>
    <message>
        <source>港币</source>
        <translation>HKD</translation>
    </message>
    <message>
        <source>美元</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>入金金额</source>
        <translation>Deposit amount</translation>
    </message>
    <message>
        <source>请输入入金金额</source>
        <translation>Please enter deposit amount</translation>
    </message>
    <message>
        <source>上传凭证</source>
        <translation>Upload credentials</translation>
    </message>
    <message>
        <source>请上传汇款凭证照片等相关资料</source>
        <translation>Please upload the photo of remittance voucher and other relevant information.</translation>
    </message>
    <message>
        <source>请上传至少一张凭证!</source>
        <translation>Please upload at least one certificate!</translation>
    </message>
    <message>
        <source>请选择入金币种!</source>
        <translation>Please select the deposit currency!</translation>
    </message>
    <message>
        <source>请输入入金金额!</source>
        <translation>Please enter the deposit amount!</translation>
    </message>
    <message>
        <source>入金金额需大于0!</source>
        <translation>The deposit amount must be greater than 0!</translation>
    </message>
    <message>
        <source>转出账号</source>
        <translation>Transfer account</translation>
    </message>
    <message>
        <source>请选择转出账号</source>
        <translation>Please select Transfer account</translation>
    </message>
    <message>
        <source>参考可转出金额</source>
        <translation>Reference transferable amount</translation>
    </message>
    <message>
        <source>转出金额</source>
        <translation>Transfer amount</translation>
    </message>
    <message>
        <source>转入账号</source>
        <translation>Receiving account</translation>
    </message>
    <message>
        <source>请选择转入账号</source>
        <translation>Please select Receiving account</translation>
    </message>
    <message>
        <source>请输入</source>
        <translation>Please enter</translation>
    </message>
    <message>
        <source>选填</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>机构内转说明</source>
        <translation>Note:
1. Both the transfer-in account and the transfer-out account are accounts of the same institution, as long as the transfer-in account and the transfer-out account are different
2. Due to fluctuations in the market value of positions and exchange rates, the transferable amount may change at any time, and the final approved amount is subject to the market price.</translation>
    </message>
    <message>
        <source>转入转出账号不能相同</source>
        <translation>The outgoing account and the incoming account cannot be the same</translation>
    </message>
    <message>
        <source>请输入转账金额</source>
        <translation>Please enter Transfer amount</translation>
    </message>
    <message>
        <source>转账金额不能为0</source>
        <translation>The transfer amount cannot be 0</translation>
    </message>
    <message>
        <source>转账金额不能多于参考可转金额</source>
        <translation>The amount transferred cannot be more than the reference transferable amount</translation>
    </message>
    <message>
        <source>提交成功</source>
        <translation>Submitted successfully</translation>
    </message>
    <message>
        <source>转账罚息提示</source>
        <translation>Transfer Penalty Interest Reminder</translation>
    </message>
    <message>
        <source>按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除</source>
        <translation>According to the contract, after the amount you applied for is transferred, penalty interest will be generated. After this transfer is approved, the penalty interest will be deducted from the transfer amount.</translation>
    </message>
    <message>
        <source>当前可转金额</source>
        <translation>Current transferable amount：</translation>
    </message>
    <message>
        <source>申请转账金额</source>
        <translation>Application transfer amount：</translation>
    </message>
    <message>
        <source>实际转账金额</source>
        <translation>Actual transfer amount：</translation>
    </message>
    <message>
        <source>确认后，将为您转账。
是否确认提交?</source>
        <translation>Once confirmed, we will process your transfer.
Submit now?</translation>
    </message>
    <message>
        <source>所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例</source>
        <translation>The sum of the maintenance margin of all stocks, the maintenance margin of a stock = the market value of the stock * the margin ratio of the stock</translation>
    </message>
    <message>
        <source>当前本金-维持保证金</source>
        <translation>Current principal - Maintain Margin</translation>
    </message>
    <message>
        <source>总入金－总出金</source>
        <translation>Total deposits - Total withdrawals</translation>
    </message>
    <message>
        <source>所有持仓股票的港币市值之和</source>
        <translation>The sum of the market values of all held stocks</translation>
    </message>
    <message>
        <source>创业板与科创板的港币市值之和</source>
        <translation>Sum of market value of GEM and Sci-tech innovation board</translation>
    </message>
    <message>
        <source>维持保证金/当前本金</source>
        <translation>Maintain Margin/Current principal</translation>
    </message>
    <message>
        <source>当前本金-净入金+提现冻结</source>
        <translation>Current principal - net deposit + withdrawal freeze</translation>
    </message>
    <message>
        <source>最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率</source>
        <translation>Latest price * number of shares held * customer bidding exchange rate - holding cost * number of shares held * customer offering exchange rate</translation>
    </message>
    <message>
        <source>指以当前股价和当日参考汇率计算的今日港币盈亏</source>
        <translation>Refers to today&apos;s HKD profit and loss calculated based on the current stock price and the reference exchange rate of the day</translation>
    </message>
    <message>
        <source>入金记录</source>
        <translation>Deposit record</translation>
    </message>
    <message>
        <source>提现记录</source>
        <translation>Withdrawals record</translation>
    </message>
    <message>
        <source>手续费记录</source>
        <translation>Fee record</translation>
    </message>
    <message>
        <source>盈亏记录</source>
        <translation>P&amp;L record</translation>
    </message>
    <message>
        <source>资金划转记录</source>
        <translation>Fund transfer record</translation>
    </message>
    <message>
        <source>红利税费记录</source>
        <translation>Dividend tax record</translation>
    </message>
    <message>
        <source>结息记录</source>
        <translation>Interest record</translation>
    </message>
    <message>
        <source>暂无数据</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Basic info</translation>
    </message>
    <message>
        <source>账户安全</source>
        <translation>Account Security</translation>
    </message>
    <message>
        <source>显示设置</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>手机</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>修改手机号</source>
        <translation>Modify the phone number</translation>
    </message>
    <message>
        <source>新手机</source>
        <translation>New phone number</translation>
    </message>
    <message>
        <source>请输入新手机号</source>
        <translation>Please enter new phone number</translation>
    </message>
    <message>
        <source>确认修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>中国</source>
        <translation>China</translation>
    </message>
    <message>
        <source>区号</source>
        <translation>Area code</translation>
    </message>
    <message>
        <source>修改邮箱</source>
        <translation>Modify email</translation>
    </message>
    <message>
        <source>新邮箱</source>
        <translation>New email</translation>
    </message>
    <message>
        <source>旧邮箱</source>
        <translation>Old email</translation>
    </message>
    <message>
        <source>请输入新邮箱</source>
        <translation>Please enter new email address</translation>
    </message>
    <message>
        <source>交易密码</source>
        <translation>Trade Password</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>Login Password</translation>
    </message>
    <message>
        <source>授权自动登录交易账户</source>
        <translation>Authorize Automatic Trade Account Login</translation>
    </message>
    <message>
        <source>修改交易密码</source>
        <translation>Change Trade Password</translation>
    </message>
    <message>
        <source>旧密码</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>请输入旧密码</source>
        <translation>Enter the old password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>请输入新密码(6-20位数字或字母)</source>
        <translation>Enter the new password (6-20 digits or letters)</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>两次输入的密码不一致</source>
        <translation>The two passwords do not match</translation>
    </message>
    <message>
        <source>交易密码修改成功</source>
        <translation>Trade password changed successfully</translation>
    </message>
    <message>
        <source>修改登录密码</source>
        <translation>Change Login Password</translation>
    </message>
    <message>
        <source>登录密码修改成功</source>
        <translation>Login password changed successfully</translation>
    </message>
    <message>
        <source>调整授权</source>
        <translation>Change Authorization</translation>
    </message>
    <message>
        <source>确认调整授权</source>
        <translation>Confirm Authorization Change</translation>
    </message>
    <message>
        <source>解除授权成功</source>
        <translation>Authorization revoked</translation>
    </message>
    <message>
        <source>设置授权成功</source>
        <translation>Authorization granted</translation>
    </message>
    <message>
        <source>请输入交易密码</source>
        <translation>Enter the trade password</translation>
    </message>
    <message>
        <source>系统显示语言</source>
        <translation>Display Language</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>You are using the latest version</translation>
    </message>
    <message>
        <source>手机号修改成功</source>
        <translation>Phone number modified successfully</translation>
    </message>
    <message>
        <source>请输入正确的邮箱格式</source>
        <translation>Please enter the correct email format</translation>
    </message>
    <message>
        <source>邮箱修改成功</source>
        <translation>Email modified successfully</translation>
    </message>
    <message>
        <source>密码设置成功</source>
        <translation>Password set successfully</translation>
    </message>
    <message>
        <source>验证码已发送至您的邮箱</source>
        <translation>The verification code has been sent to your email</translation>
    </message>
    <message>
        <source>图形验证码错误</source>
        <translation>Incorrect captcha</translation>
    </message>
    <message>
        <source>皮肤设置</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>深色模式</source>
        <translation>Dark Mode</translation>
    </message>
    <message>
        <source>浅色模式</source>
        <translation>Light Mode</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Check all</translation>
    </message>
    <message>
        <source>标记为已读</source>
        <translation>Mark as read</translation>
    </message>
    <message>
        <source>已读</source>
        <translation>Readed</translation>
    </message>
    <message>
        <source>未读</source>
        <translation>Unread</translation>
    </message>
    <message>
        <source>公告详情</source>
        <translation>Announcement details</translation>
    </message>
    <message>
        <source>发布时间</source>
        <translation>Release time：</translation>
    </message>
    <message>
        <source>请先选择一条消息</source>
        <translation>Please select a message first</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Successful operation</translation>
    </message>
    <message>
        <source>密码登录</source>
        <translation>Password Login</translation>
    </message>
    <message>
        <source>请输入登录密码</source>
        <translation>Enter the login password</translation>
    </message>
    <message>
        <source>记住账号</source>
        <translation>Remember account</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>极速开户</source>
        <translation>Open an Account</translation>
    </message>
    <message>
        <source>验证码登录</source>
        <translation>Code Login</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot Password</translation>
    </message>
    <message>
        <source>温馨提示：新用户首次登录后自动注册</source>
        <translation>Tip: new users are registered automatically at their first login</translation>
    </message>
    <message>
        <source>请输入电子邮箱</source>
        <translation>Enter your email</translation>
    </message>
    <message>
        <source>请输入泰林号或电子邮箱</source>
        <translation>Please enter Tavrin ID or email</translation>
    </message>
    <message>
        <source>重新获取</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>重置登录密码</source>
        <translation>Reset Login Password</translation>
    </message>
    <message>
        <source>交易账户登录</source>
        <translation>Trade Account Login</translation>
    </message>
    <message>
        <source>请输入交易账户</source>
        <translation>Enter the trade account</translation>
    </message>
    <message>
        <source>忘记密码?</source>
        <translation>Forget 
Password?</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>切换邮箱</source>
        <translation>Switch Email</translation>
    </message>
    <message>
        <source>邮箱快速登录</source>
        <translation>Quick Email Login</translation>
    </message>
    <message>
        <source>尊敬的客户</source>
        <translation>Dear customer %s, welcome!</translation>
    </message>
    <message>
        <source>提示：切换模式后，请重启应用获得更好体验。</source>
        <translation>Tip: after switching the mode, restart the application for the best experience.</translation>
    </message>
    <message>
        <source>可买股数</source>
        <translation>Buyable Shares: </translation>
    </message>
    <message>
        <source>代码/名称/名称首字母</source>
        <translation>Code/Name/Initials</translation>
    </message>
    <message>
        <source>起止时间</source>
        <translation>Time Range</translation>
    </message>
    <message>
        <source>可卖股数</source>
        <translation>Sellable Shares: </translation>
    </message>
    <message>
        <source>预估金额</source>
        <translation>Est. Amount</translation>
    </message>
    <message>
        <source>融券</source>
        <translation>Short Selling</translation>
    </message>
    <message>
        <source>限价单</source>
        <translation>Limit Order</translation>
    </message>
    <message>
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>触发价</source>
        <translation>Trigger Price</translation>
    </message>
    <message>
        <source>大于等于</source>
        <translation>g/equal</translation>
    </message>
    <message>
        <source>大于</source>
        <translation>greater</translation>
    </message>
    <message>
        <source>小于等于</source>
        <translation>l/equal</translation>
    </message>
    <message>
        <source>小于</source>
        <translation>less</translation>
    </message>
    <message>
        <source>对手一档</source>
        <translation>Rival first gear</translation>
    </message>
    <message>
        <source>对手二档</source>
        <translation>Rival second gear</translation>
    </message>
    <message>
        <source>请输入触发价</source>
        <translation>Enter the trigger price</translation>
    </message>
    <message>
        <source>算法单x上限</source>
        <translation>Single sub order exceeds the upper limit of %s shares, please reduce the quantity or increase the commission time！</translation>
    </message>
    <message>
        <source>开始时间不能早于连续竞价开盘时间！</source>
        <translation>The start time cannot be earlier than the opening of continuous trading!</translation>
    </message>
    <message>
        <source>结束时间最迟为收盘前5分钟！</source>
        <translation>The end time must be at least 5 minutes before the close!</translation>
    </message>
    <message>
        <source>所选时间段连续竞价时长不能少于1分钟！</source>
        <translation>The continuous bidding duration for the selected time period cannot be less than 1 minute!</translation>
    </message>
    <message>
        <source>开始时间须晚于当前时间！</source>
        <translation>The start time must be later than now!</translation>
    </message>
    <message>
        <source>结束时间须早于开始时间！</source>
        <translation>The end time must be later than the start time!</translation>
    </message>
    <message>
        <source>算法单提交成功！</source>
        <translation>Submitted successfully</translation>
    </message>
    <message>
        <source>请选择时间</source>
        <translation>Select a time</translation>
    </message>
    <message>
        <source>输入时间不合法</source>
        <translation>Invalid time</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>可行权名义本金</source>
        <translation>Exercisable Notional Amount</translation>
    </message>
    <message>
        <source>可行权日</source>
        <translation>Exercisable Date</translation>
    </message>
    <message>
        <source>最终日期</source>
        <translation>Final Date</translation>
    </message>
    <message>
        <source>交易方向</source>
        <translation>L/S</translation>
    </message>
    <message>
        <source>终止日</source>
        <translation>Termination Date</translation>
    </message>
    <message>
        <source>股2</source>
        <translation>Shares</translation>
    </message>
    <message>
        <source>现价2</source>
        <translation>Current Price</translation>
    </message>
    <message>
        <source>行权审核</source>
        <translation>Exercise Review</translation>
    </message>
    <message>
        <source>行权方式</source>
        <translation>Exercise Method</translation>
    </message>
    <message>
        <source>行权日期</source>
        <translation>Exercise Date</translation>
    </message>
    <message>
        <source>行权名义本金</source>
        <translation>Exercised Notional</translation>
    </message>
    <message>
        <source>行权价格</source>
        <translation>Exercise Price</translation>
    </message>
    <message>
        <source>行权结算金额</source>
        <translation>Exercise Settlement</translation>
    </message>
    <message>
        <source>行权记录</source>
        <translation>Exercise Record</translation>
    </message>
    <message>
        <source>pdf协议</source>
        <translation>Upload a PDF format</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>交易日范围</source>
        <translation>Trade Date Range</translation>
    </message>
    <message>
        <source>待审核-新增</source>
        <translation>Pending Review</translation>
    </message>
    <message>
        <source>待审核-行权</source>
        <translation>Pending Exercise</translation>
    </message>
    <message>
        <source>待上传</source>
        <translation>Pending Upload</translation>
    </message>
    <message>
        <source>点击更换</source>
        <translation>Click Change</translation>
    </message>
    <message>
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>万</source>
        <translation>10K</translation>
    </message>
    <message>
        <source>询价</source>
        <translation>Request Quote</translation>
    </message>
    <message>
        <source>最多可选择三项</source>
        <translation>Select up to three</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>欧式</source>
        <translation>European</translation>
    </message>
    <message>
        <source>持仓合约</source>
        <translation>Hold Contract</translation>
    </message>
    <message>
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>历史合约</source>
        <translation>History Contract</translation>
    </message>
    <message>
        <source>行权</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order Type</translation>
    </message>
    <message>
        <source>建仓</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>下单时间提示1</source>
        <translation>The earliest start time is 10 minutes after submission;
an earlier time will be adjusted automatically.</translation>
    </message>
    <message>
        <source>下单方式</source>
        <translation>Order Method</translation>
    </message>
    <message>
        <source>下单起止时间</source>
        <translation>Order Time Range</translation>
    </message>
    <message>
        <source>预估行权收益</source>
        <translation>Est. Exercise Income</translation>
    </message>
    <message>
        <source>行权起始日</source>
        <translation>Exercise Start Date</translation>
    </message>
    <message>
        <source>订单申请</source>
        <translation>Order Request</translation>
    </message>
    <message>
        <source>订单编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>费率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>预冻结期权费</source>
        <translation>Pre-frozen Premium</translation>
    </message>
    <message>
        <source>询价时间</source>
        <translation>Quote Time</translation>
    </message>
    <message>
        <source>待回复</source>
        <translation>Awaiting Reply</translation>
    </message>
    <message>
        <source>已回复</source>
        <translation>Replied</translation>
    </message>
    <message>
        <source>已下单</source>
        <translation>Ordered</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>当日</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Last 3 Days</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Last Week</translation>
    </message>
    <message>
        <source>近一月</source>
        <translation>Last Month</translation>
    </message>
    <message>
        <source>重新询价</source>
        <translation>Request Again</translation>
    </message>
    <message>
        <source>最后回复时间</source>
        <translation>Last Reply Time</translation>
    </message>
    <message>
        <source>待风控确认</source>
        <translation>Pending Risk Confirmation</translation>
    </message>
    <message>
        <source>待确认</source>
        <translation>To Be Confirmed</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>交易中</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>变更中</source>
        <translation>Changing</translation>
    </message>
    <message>
        <source>已交易</source>
        <translation>Traded</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>成交名义本金</source>
        <translation>Filled Notional</translation>
    </message>
    <message>
        <source>成交价</source>
        <translation>Deal Price</translation>
    </message>
    <message>
        <source>下单价格</source>
        <translation>Order Price</translation>
    </message>
    <message>
        <source>订单修改</source>
        <translation>Modify Order</translation>
    </message>
    <message>
        <source>申请下单时间</source>
        <translation>Requested Order Time</translation>
    </message>
    <message>
        <source>期权结构</source>
        <translation>Option Structure</translation>
    </message>
    <message>
        <source>是否下单</source>
        <translation>Place Order?</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Withdraw</translation>
    </message>
    <message>
        <source>可申请名义本金</source>
        <translation>Available Notional</translation>
    </message>
    <message>
        <source>询价已提交!</source>
        <translation>Quote request submitted!</translation>
    </message>
    <message>
        <source>订单申请已提交!</source>
        <translation>Order request submitted!</translation>
    </message>
    <message>
        <source>订单修改已提交!</source>
        <translation>Order modification submitted!</translation>
    </message>
    <message>
        <source>撤销申请已提交!</source>
        <translation>Withdrawal request submitted!</translation>
    </message>
    <message>
        <source>确定要撤销此订单吗?</source>
        <translation>Withdraw this order?</translation>
    </message>
    <message>
        <source>期权费提示</source>
        <translation>Your available principal may not cover the premium.
Continue placing the order?</translation>
    </message>
    <message>
        <source>请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!</source>
        <translation>Enter a value from 1 million up to the available notional, in multiples of 100,000!</translation>
    </message>
    <message>
        <source>请填写大于0且不超过可行权名义本金的数值!</source>
        <translation>Enter a value greater than 0 and not above the exercisable notional!</translation>
    </message>
    <message>
        <source>请输入10W的倍数或全部可行权名义本金!</source>
        <translation>Enter a multiple of 100,000 or the whole exercisable notional!</translation>
    </message>
    <message>
        <source>请输入下单价格</source>
        <translation>Enter the order price</translation>
    </message>
    <message>
        <source>下单价格不能为0</source>
        <translation>Order price cannot be 0</translation>
    </message>
    <message>
        <source>结束时间不能比开始时间早!</source>
        <translation>The end time cannot be earlier than the start time!</translation>
    </message>
    <message>
        <source>请选择结构</source>
        <translation>Select a structure</translation>
    </message>
    <message>
        <source>结构范围在90%-120%之间</source>
        <translation>The structure must be between 90% and 120%</translation>
    </message>
    <message>
        <source>输入的结构不能为空</source>
        <translation>The structure cannot be empty</translation>
    </message>
    <message>
        <source>输入的期限不能为空</source>
        <translation>The term cannot be empty</translation>
    </message>
    <message>
        <source>请选择期限</source>
        <translation>Select a term</translation>
    </message>
    <message>
        <source>期限不能为0</source>
        <translation>The term cannot be 0</translation>
    </message>
    <message>
        <source>期权费记录</source>
        <translation>Option premium record</translation>
    </message>
    <message>
        <source>期权收益记录</source>
        <translation>Option income record</translation>
    </message>
    <message>
        <source>输入的结构重复!</source>
        <translation>Duplicate structure!</translation>
    </message>
    <message>
        <source>输入的期限重复!</source>
        <translation>Duplicate term!</translation>
    </message>
    <message>
        <source>请输入大于100万且为10万倍数的数值</source>
        <translation>Enter a value above 1 million in multiples of 100,000</translation>
    </message>
    <message>
        <source>可行权价</source>
        <translation>Strike Price</translation>
    </message>
    <message>
        <source>共</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>条</source>
        <translation>items</translation>
    </message>
    <message>
        <source>第一页</source>
        <translation>First</translation>
    </message>
    <message>
        <source>前一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>后一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>最后页</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>询价模板下载</source>
        <translation>Download Quote Template</translation>
    </message>
    <message>
        <source>询价EXCEL导入</source>
        <translation>Import Quotes from Excel</translation>
    </message>
    <message>
        <source>导入成功</source>
        <translation>Imported successfully</translation>
    </message>
    <message>
        <source>仅能填写1-24的整数！</source>
        <translation>Only whole numbers from 1 to 24 are allowed!</translation>
    </message>
    <message>
        <source>交易账户币种</source>
        <translation>Trading Account Currency</translation>
    </message>
    <message>
        <source>提现币种</source>
        <translation>Withdraw Currency</translation>
    </message>
    <message>
        <source>账户当前本金</source>
        <translation>Total Account Balance</translation>
    </message>
    <message>
        <source>换汇</source>
        <translation>Currency Exchange</translation>
    </message>
    <message>
        <source>换出币种</source>
        <translation>Exchange from</translation>
    </message>
    <message>
        <source>换入币种</source>
        <translation>Exchange to</translation>
    </message>
    <message>
        <source>净转入</source>
        <translation>Net Transfer</translation>
    </message>
    <message>
        <source>可用本金不足!</source>
        <translation>Available balance is insufficient!</translation>
    </message>
    <message>
        <source>请选择提现币种!</source>
        <translation>Please choose withdraw currency!</translation>
    </message>
    <message>
        <source>请选择到账币种!</source>
        <translation>Please choose account currency!</translation>
    </message>
    <message>
        <source>请输入不超过可用本金的金额!</source>
        <translation>Please enter an amount not exceeding the available balance!</translation>
    </message>
    <message>
        <source>换汇换出需大于0!</source>
        <translation>Exchange amount needs to be greater than 0!</translation>
    </message>
    <message>
        <source>请输入换汇换出</source>
        <translation>Please enter exchange amount</translation>
    </message>
    <message>
        <source>请选择换出币种!</source>
        <translation>Please choose exchange out currency!</translation>
    </message>
    <message>
        <source>请选择任意一种转出币种</source>
        <translation>Please choose any type exchange out currency</translation>
    </message>
    <message>
        <source>请选择币种</source>
        <translation>Select a currency</translation>
    </message>
    <message>
        <source>HKD币种</source>
        <translation>HKD Currency</translation>
    </message>
    <message>
        <source>CNH币种</source>
        <translation>CNH Currency</translation>
    </message>
    <message>
        <source>机构内转净转入+换汇净换入</source>
        <translation>Net Internal Transfer+Net Exchange</translation>
    </message>
    <message>
        <source>CNH结算币种的持仓期权基于标的现价时的盈亏之和</source>
        <translation>Sum of the P/L of option positions settled in CNH at the current underlying price</translation>
    </message>
    <message>
        <source>换汇记录</source>
        <translation>Exchange record</translation>
    </message>
    <message>
        <source>发起币种</source>
        <translation>Initiate currency</translation>
    </message>
    <message>
        <source>发起金额</source>
        <translation>Initiate amount</translation>
    </message>
    <message>
        <source>到账币种</source>
        <translation>Account currency</translation>
    </message>
    <message>
        <source>到账金额</source>
        <translation>Account amount</translation>
    </message>
    <message>
        <source>审核时间</source>
        <translation>Check time</translation>
    </message>
    <message>
        <source>换汇换出</source>
        <translation>Exchange Amount</translation>
    </message>
    <message>
        <source>换汇换入</source>
        <translation>Exchange Amount</translation>
    </message>
    <message>
        <source>客户买入汇率</source>
        <translation> Offering Exchange Rate</translation>
    </message>
    <message>
        <source>客户卖出汇率</source>
        <translation> Bidding Exchange Rate</translation>
    </message>
    <message>
        <source>合约详情</source>
        <translation>Contract detail</translation>
    </message>
    <message>
        <source>发起时间</source>
        <translation>Initiate time</translation>
    </message>
    <message>
        <source>机构内转记录</source>
        <translation>Internal Transfer Record</translation>
    </message>
    <message>
        <source>请确保收款账号可接收提现币种！</source>
        <translation>Please ensure the receiving account can receive withdrawal currencies！</translation>
    </message>
    <message>
        <source>换汇金额会在审核后到账，具体汇率以实际到账为准。</source>
        <translation>The exchange amount will be transferred to the account after review, and the specific exchange rate is subject to the actual arrival of the account.</translation>
    </message>
    <message>
        <source>账户注销</source>
        <translation>Close Account</translation>
    </message>
    <message>
        <source>注销账户</source>
        <translation>Close Account</translation>
    </message>
    <message>
        <source>销户申请已提交!</source>
        <translation>Account closing request submitted!</translation>
    </message>
    <message>
        <source>确定要销户吗?</source>
        <translation>Close your account?</translation>
    </message>
    <message>
        <source>当前状态不能操作此功能！</source>
        <translation>This function is not available in the current status!</translation>
    </message>
    <message>
        <source>注销提示1</source>
        <translation>1.Please ensure that all your positions have been closed and all your assets cleared before closing your account.</translation>
    </message>
    <message>
        <source>注销提示2</source>
        <translation>2.After successfully submitting the account closure request, your account will be frozen immediately and an account closing application form will be sent to your e-mail address. Please fill it in as required and send it to the designated e-mail address.</translation>
    </message>
    <message>
        <source>注销提示3</source>
        <translation>3. According to regulatory requirements on record retention, your client and financial transaction information must be kept securely for 5 years after the account is closed, during which your current e-mail address cannot be used to register again.</translation>
    </message>
    <message>
        <source>涨停:</source>
        <translation>Limit Up:</translation>
    </message>
    <message>
        <source>跌停:</source>
        <translation>Limit Down:</translation>
    </message>
    <message>
        <source>无法获取服务器配置</source>
        <translation>Unable to get the server configuration</translation>
    </message>
    <message>
        <source>数据加载失败：</source>
        <translation>Loading failed: </translation>
    </message>
    <message>
        <source>股票列表</source>
        <translation>instrument list</translation>
    </message>
    <message>
        <source>股票市场</source>
        <translation>markets</translation>
    </message>
    <message>
        <source>汇率</source>
        <translation>exchange rates</translation>
    </message>
    <message>
        <source>开户配置</source>
        <translation>account-opening settings</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>%1股</source>
        <translation>%1 shares</translation>
    </message>
</context>
</TS>
