<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Quorvex</name>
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
        <source>涨停: </source>
        <translation>Limit Up: </translation>
    </message>
    <message>
        <source>跌停: </source>
        <translation>Limit Down: </translation>
    </message>
    <message>
        <source>成交进度</source>
        <translation>Transaction 
Progress</translation>
    </message>
    <message>
        <source>泰林号</source>
        <translation>Tavrin ID: </translation>
    </message>
    <message>
        <source>尊敬的%s客户</source>
        <translation>Dear customer %s,</translation>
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
        <source>Tavrin Brokers公司银行账户</source>
        <translation>Tavrin Brokers Ltd. bank account</translation>
    </message>
    <message>
        <source>如您已汇款，请填写以下入金信息，通知Tavrin查收入账</source>
        <translation>2.If you have already remitted the payment, please fill in the following deposit information to notify Tavrin to check the receipt.</translation>
    </message>
    <message>
        <source>请输入泰林号或电子邮箱</source>
        <translation>Please enter Tavrin ID or email</translation>
    </message>
    <message>
        <source>忘记密码?</source>
        <translation>Forget 
Password?</translation>
    </message>
    <message>
        <source>尊敬的客户</source>
        <translation>Dear customer %s, welcome!</translation>
    </message>
    <message>
        <source>算法单x上限</source>
        <translation>Single sub order exceeds the upper limit of %s shares, please reduce the quantity or increase the commission time！</translation>
    </message>
    <message>
        <source>涨停:</source>
        <translation>Limit Up:</translation>
    </message>
    <message>
        <source>跌停:</source>
        <translation>Limit Down:</translation>
    </message>
</context>
</TS>
